#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Prefs;
}

namespace app {

// A stored file whose writes did not all land during a launch, and the first error of it.
struct LostWrite {
  std::filesystem::path file;
  std::string why;
};

// The data directory of one run: the user's own (created when missing, kept), or a fresh
// temporary one that is removed with this object.
class DataDir {
 public:
  // None on failure, with `error` saying why.
  static std::optional<DataDir> open(const std::filesystem::path& path, std::string& error);
  static std::optional<DataDir> makeTemporary(std::string& error);

  DataDir(DataDir&& other) noexcept;
  DataDir& operator=(DataDir&&) = delete;
  DataDir(const DataDir&) = delete;
  ~DataDir();

  // Held (locked) while this object lives, so one data directory serves one launch at a time.
  static constexpr const char* kLockFileName = ".gunsim-lock";
  // Made and removed at once to see that the directory takes files.
  static constexpr const char* kWriteCheckFileName = ".gunsim-write-check";

  const std::filesystem::path& path() const { return path_; }
  bool temporary() const { return temporary_; }

  // The settings file whose writes did not all land during a launch (a session then is no
  // success), if any; none for settings kept in memory.
  static std::optional<LostWrite> LostWrites(const platform::Prefs& prefs);
  // The names of the files the app keeps in a data directory: the settings and their journals,
  // the remote configuration's cache and its temporary file, the lock and the write check.
  static const std::vector<std::string>& OwnFileNames();

 private:
  static bool canCreateFilesIn(const std::filesystem::path& path, std::string& error);
  static bool canWriteStoredFiles(const std::filesystem::path& path, std::string& error);
  static bool storedFilesArePlain(const std::filesystem::path& path, std::string& error);
  bool lockForThisRun(std::string& error);
  void removeIfUnused();
  DataDir(std::filesystem::path path, bool temporary)
      : path_(std::move(path)), temporary_(temporary) {}

  std::filesystem::path path_;
  bool temporary_;
  int lockFd_ = -1;
  std::vector<std::filesystem::path> made_;  // the folders open() made, outermost first
};

}  // namespace app
