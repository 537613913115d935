/*
 * Keeps the Remote Config values in one JSON file between launches. save() builds the document,
 * writeDurably puts it in a temporary file and flushes it, and only then does a rename replace the
 * old file. load() checks kind, size and nesting before it parses, and turns a failed check into a
 * warning and empty contents. Failed saves go through loseWrite, which logs each and remembers the
 * first.
 */
#include "platform/sim/SimFirebaseCache.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/JsonDepth.h"
#include "platform/Logger.h"

namespace sim {

namespace {

using Json = nlohmann::ordered_json;

// The file holds flat maps of text; a damaged one nested without end would overflow the stack.
constexpr int kMaxDepth = 8;

// Throws when the member is missing, is not an object or holds anything but text. load() catches
// this, so one bad value discards the whole file rather than loading half of it.
std::map<std::string, std::string> readValues(const Json& object, const char* member) {
  const Json& values = object.at(member);
  if (!values.is_object()) throw std::runtime_error(fmt::format("\"{}\" is not an object", member));
  std::map<std::string, std::string> out;
  for (const auto& [key, value] : values.items()) {
    if (!value.is_string()) {
      throw std::runtime_error(fmt::format("value of \"{}\" is not a string", key));
    }
    out.emplace(key, value.get<std::string>());
  }
  return out;
}

Json writeValues(const std::map<std::string, std::string>& values) {
  Json out = Json::object();
  for (const auto& [key, value] : values) out[key] = value;
  return out;
}

// Writes all of `text` to `path` and flushes it to the disk. Only into a plain file: a link
// there would write elsewhere, a pipe would wait for a reader for ever. `created`: the file is
// ours to remove when the write fails.
bool writeDurably(const std::filesystem::path& path, const std::string& text, std::string& error,
                  bool& created) {
  created = false;
  // O_NOFOLLOW makes a link fail with ELOOP, and O_NONBLOCK makes a pipe without a reader fail at
  // once. O_TRUNC empties a temporary file left by an interrupted save.
  const int fd = ::open(path.c_str(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    error = errno == ELOOP ? "it is a link" : std::strerror(errno);
    return false;
  }
  struct stat info {};
  // The open can still succeed on a device or on a pipe that has a reader. `created` is false at
  // this point, so the caller will not remove it.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "not a plain file";
    ::close(fd);
    return false;
  }
  // Also true for a plain file that was there before: it has been emptied and is of no more use.
  created = true;
  std::size_t written = 0;
  while (written < text.size()) {
    // write may take only part of the text: if 10 of 25 bytes go through, the next round sends the
    // other 15 from offset 10.
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      // A signal interrupted the call before anything was written, so it is simply tried again.
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      ::close(fd);
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  // Flushed before the caller renames; otherwise a power cut could leave the new name on a file
  // whose data never reached the disk.
  const bool synced = ::fsync(fd) == 0;
  if (!synced) error = std::strerror(errno);
  // close comes first in the condition so that the descriptor is released even when the flush
  // failed.
  return ::close(fd) == 0 && synced;
}

}  // namespace

SimFirebaseCache::SimFirebaseCache(std::filesystem::path dataDir, platform::Logger& log)
    : dataDir_(std::move(dataDir)), log_(log) {}

std::filesystem::path SimFirebaseCache::path() const {
  return dataDir_ / kFileName;
}

SimFirebaseCacheContents SimFirebaseCache::load() const {
  if (dataDir_.empty()) return {};
  std::error_code ec;
  // Does not follow links, so a link is seen as one and refused below. A missing file is normal on
  // a first launch and gives no warning.
  const auto status = std::filesystem::symlink_status(path(), ec);
  if (!std::filesystem::exists(status)) return {};
  try {
    // What this app writes is a few kilobytes; anything else there is not its cache.
    if (!std::filesystem::is_regular_file(status)) throw std::runtime_error("not a plain file");
    // Checked before reading, so that a huge file is never pulled into memory; exactly kMaxBytes
    // still passes.
    const auto size = std::filesystem::file_size(path(), ec);
    if (ec || size > kMaxBytes) {
      throw std::runtime_error(fmt::format("larger than {} bytes", kMaxBytes));
    }
    std::ifstream in(path(), std::ios::binary);
    if (!in) throw std::runtime_error("cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    if (!JsonDepthWithin(text.str(), kMaxDepth)) {
      throw std::runtime_error(fmt::format("nested deeper than {} levels", kMaxDepth));
    }
    const Json doc = Json::parse(text.str());
    if (!doc.is_object()) throw std::runtime_error("not a JSON object");
    SimFirebaseCacheContents contents;
    const Json& time = doc.at("fetchTimeMillis");
    // null is what save() writes when no fetch has succeeded yet. The member itself must be
    // present, or at() throws.
    if (!time.is_null()) {
      if (!time.is_number_integer()) throw std::runtime_error("\"fetchTimeMillis\" is not an int");
      contents.fetchTimeMillis = time.get<std::int64_t>();
    }
    contents.fetched = readValues(doc, "fetched");
    contents.active = readValues(doc, "active");
    return contents;
  } catch (const std::exception& e) {
    log_.warning(fmt::format("Remote Config cache {} ignored: {}", kFileName, e.what()));
    return {};
  }
}

void SimFirebaseCache::loseWrite(const std::string& why) {
  if (firstLoss_.empty()) firstLoss_ = why;
  log_.warning(why);
}

bool SimFirebaseCache::save(const SimFirebaseCacheContents& contents) {
  // With memory only there is nothing to lose, so this counts as success.
  if (dataDir_.empty()) return true;
  Json doc = Json::object();
  doc["fetchTimeMillis"] = contents.fetchTimeMillis ? Json(*contents.fetchTimeMillis) : Json();
  doc["fetched"] = writeValues(contents.fetched);
  doc["active"] = writeValues(contents.active);
  // Placed beside the real file, as a rename cannot move a file across file systems.
  const std::filesystem::path temp = path().string() + ".tmp";
  std::string error;
  bool created = false;
  if (!writeDurably(temp, doc.dump(2) + "\n", error, created)) {
    loseWrite(
        fmt::format("Remote Config cache {} not written: {}", temp.filename().string(), error));
    std::error_code ignored;
    // Removed only if writeDurably had a plain file open; a link or pipe found there is left
    // alone.
    if (created) std::filesystem::remove(temp, ignored);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path(), ec);
  if (ec) {
    loseWrite(fmt::format("Remote Config cache {} not written: {}", kFileName, ec.message()));
    // ec is reused only to keep remove from throwing; the rename's error has already been
    // reported.
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace sim
