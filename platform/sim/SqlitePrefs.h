#pragma once

#include <filesystem>
#include <string>

#include "platform/sim/MemoryPrefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {
class Logger;
}

namespace sim {

// Stored settings in the SQLite file "prefs.sqlite" of the data directory (WAL mode,
// synchronous=FULL). Every write is committed before it returns, so a process killed right
// after a write keeps it. Values are typed (int, float, string); reading under another type
// answers the fallback. Keys are bound as parameters, never spliced into SQL.
//
// A damaged file (not a database, or failing its check) is moved aside to
// "prefs.sqlite.corrupt-<n>" (the first free n from 1; never deleted), a warning is logged, and
// the store starts empty. A sound file that cannot be used now (locked, cannot be opened) is
// left as it is: an error is logged and the run keeps its settings in memory only.
// A write that fails is logged as an error and kept in memory for the rest of the run.
class SqlitePrefs : public MemoryPrefs {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  SqlitePrefs(const std::filesystem::path& dataDir, platform::Logger& log, Trace* trace = nullptr);
  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  const std::filesystem::path& file() const { return file_; }
  // Whether the file is open (false after a failure to create it).
  bool isOpen() const { return db_ != nullptr; }
  // Some setting of this run did not reach the file (it could not be used, or a write failed).
  bool lostWrites() const { return lostWrites_; }
  // The error line of the first write this launch lost (empty: none).
  const std::string& firstLoss() const { return firstLoss_; }

 protected:
  void store(const std::string& key, PrefValue value) override;
  void erase(const std::string& key) override;

 private:
  // SQLITE_OK, or the code of the step that failed (with `error` saying why).
  int open(std::string& error);
  void close();
  // Marks the launch's settings as not all kept, logging why.
  void loseWrites(const std::string& why);
  void moveAside(const std::string& reason);
  int loadAll(std::string& error);

  std::filesystem::path file_;
  platform::Logger& log_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  bool lostWrites_ = false;
  std::string firstLoss_;
};

}  // namespace sim
