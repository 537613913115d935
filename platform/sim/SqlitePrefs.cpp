/*
 * Keeps settings in a SQLite file behind an in-memory copy. Construction opens the file, checks it
 * and loads every usable row into memory; later changes go to the file first and then to memory. A
 * damaged file is renamed and replaced by a new one, while a file that is merely unavailable is
 * left alone. When no database can be used, both prepared statements stay null and changes reach
 * memory only.
 */
#include "platform/sim/SqlitePrefs.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <system_error>

#include "platform/Logger.h"

namespace sim {

namespace fs = std::filesystem;

namespace {

// These numbers are stored in the type column, so changing one would make existing rows load as
// another kind.
enum ValueType { kInt = 0, kFloat = 1, kString = 2 };

int exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    // The text is copied before SQLite's buffer is freed below; freeing a null message does
    // nothing.
    error = message != nullptr ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
  }
  return rc;
}

// Runs a one-row, one-column statement and answers its text.
int queryText(sqlite3* db, const char* sql, std::string& out, std::string& error) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return rc;
  }
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // Copied here because finalizing the statement frees the column's text. A statement that
    // yields no row leaves the output as it was and still counts as success.
    out = text != nullptr ? text : "";
  } else if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc;
  }
  sqlite3_finalize(stmt);
  return SQLITE_OK;
}

// Whether the file holds something that is no settings database: not empty and without the
// database's header. (A plain file: the data directory checked that before the launch.)
bool NotADatabase(const fs::path& file) {
  static constexpr char kHeader[] = "SQLite format 3";  // with its NUL, 16 bytes
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  // A missing or empty file is fine: SQLite makes a new database of it.
  if (ec || size == 0) return false;
  char start[sizeof kHeader] = {};
  std::ifstream in(file, std::ios::binary);
  in.read(start, sizeof start);
  // A file shorter than 16 bytes makes the read fail and so counts as no database: five bytes of
  // text are enough to be moved aside.
  return !in || std::char_traits<char>::compare(start, kHeader, sizeof kHeader) != 0;
}

// What only a damaged file answers; anything else (locked, busy, cannot open, I/O) may pass.
bool IsDamaged(int rc) {
  // The low byte holds the primary code, so extended codes match too: 267 & 0xff is 11,
  // SQLITE_CORRUPT.
  return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

void bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  // The explicit length keeps any NUL inside the text, and SQLITE_TRANSIENT makes SQLite take its
  // own copy, so the string need not outlive the call.
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

SqlitePrefs::SqlitePrefs(const fs::path& dataDir, platform::Logger& log, Trace* trace)
    : MemoryPrefs(trace), file_(dataDir / kFileName), log_(log) {
  std::error_code ec;
  // A failure here is not reported on its own; it shows up when the database cannot be opened.
  fs::create_directories(dataDir, ec);
  // SQLite would drop the write-ahead log of such a file when closing it, though the log is the
  // file's as much as the rest: the two go aside together before SQLite opens anything.
  if (NotADatabase(file_)) moveAside("file is not a database");
  std::string error;
  const int rc = open(error);
  if (rc == SQLITE_OK) return;
  // The connection must be closed before the file is renamed or given up. This also nulls the
  // statements, which turns later writes into memory-only ones.
  close();
  // Loading may have stopped halfway, so the rows already read are dropped rather than kept as a
  // partial set.
  values_.clear();
  if (!IsDamaged(rc)) {
    // A sound file that cannot be used now keeps what it holds for the next launch.
    loseWrites("Prefs: " + std::string(kFileName) + " cannot be used now (" + error +
               "); it is left as it is and this run keeps its settings in memory only");
    return;
  }
  moveAside(error);
  std::string second;
  // If the damaged file could not be moved, this meets the same file again and most likely ends in
  // memory-only mode.
  if (open(second) != SQLITE_OK) {
    close();
    values_.clear();
    loseWrites("Prefs: could not create " + std::string(kFileName) + " (" + second +
               "); settings are kept in memory only");
  }
}

SqlitePrefs::~SqlitePrefs() {
  close();
}

int SqlitePrefs::open(std::string& error) {
  int rc =
      sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails; it carries the detailed message
    // and still has to be closed, which the constructor does.
    error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return rc;
  }
  // Set before the first statement that may need a lock: a busy file is retried for up to 2000
  // milliseconds before the call fails.
  sqlite3_busy_timeout(db_, 2000);
  std::string mode;
  if ((rc = queryText(db_, "PRAGMA journal_mode=WAL", mode, error)) != SQLITE_OK) return rc;
  // In write-ahead mode this syncs the log at each commit, so a finished write survives a power
  // cut.
  if ((rc = exec(db_, "PRAGMA synchronous=FULL", error)) != SQLITE_OK) return rc;
  if ((rc = exec(db_,
                 "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                 "type INTEGER NOT NULL, value)",
                 error)) != SQLITE_OK) {
    return rc;
  }
  std::string check;
  if ((rc = queryText(db_, "PRAGMA quick_check", check, error)) != SQLITE_OK) return rc;
  // The check reports damage as result rows, not as an error code, so the text has to be compared.
  // Returning SQLITE_CORRUPT makes the constructor treat it like any other damaged file.
  if (check != "ok") {
    error = "integrity check failed: " + check;
    return SQLITE_CORRUPT;
  }
  if (sqlite3_prepare_v2(db_,
                         "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                         "value = excluded.value",
                         -1, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr) !=
          SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return sqlite3_errcode(db_);
  }
  // Comes last, so values are read only from a file that passed the check and can be written.
  return loadAll(error);
}

int SqlitePrefs::loadAll(std::string& error) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs ORDER BY key", -1, &stmt,
                         nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return sqlite3_errcode(db_);
  }
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // The byte count is asked for after the text, so it measures the UTF-8 form and keeps embedded
    // NULs.
    std::string key(keyText != nullptr ? keyText : "",
                    static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    // Only a damaged or hand-made file holds a number its kind cannot: the key is left out.
    const auto outOfRange = [this, &key] {
      log_.warning("Prefs: the stored value of " + key + " is out of range; ignored");
    };
    switch (sqlite3_column_int(stmt, 1)) {
      case kInt: {
        const std::int64_t value = sqlite3_column_int64(stmt, 2);
        // Compared in 64 bits before narrowing: 2147483648 is one too many and is left out, where
        // a plain cast would change it.
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
          outOfRange();
        } else {
          values_[key] = static_cast<std::int32_t>(value);
        }
        break;
      }
      case kFloat: {
        const double value = sqlite3_column_double(stmt, 2);
        // Infinities pass, since float can hold them; a finite 1e39 exceeds the float maximum of
        // about 3.4e38 and is left out.
        if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
          outOfRange();
        } else {
          values_[key] = static_cast<float>(value);
        }
        break;
      }
      // Any type number other than the two above is read as text.
      default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        values_[key] = std::string(text != nullptr ? text : "",
                                   static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
      }
    }
  }
  // The message is fetched before finalizing, while it still belongs to the failed step.
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void SqlitePrefs::close() {
  // Statements go before the connection, because sqlite3_close refuses while any is still open.
  // Nulling everything makes a second call harmless, as when the destructor follows a failed open.
  if (upsert_ != nullptr) sqlite3_finalize(upsert_);
  if (delete_ != nullptr) sqlite3_finalize(delete_);
  upsert_ = nullptr;
  delete_ = nullptr;
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
}

void SqlitePrefs::moveAside(const std::string& reason) {
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;  // nothing there to keep
  // A number is taken if either the file or its log exists: with .corrupt-1 and a lone
  // .corrupt-2-wal present, the next is 3.
  int n = 1;
  auto aside = [&](int k) {
    fs::path p = file_;
    p += ".corrupt-" + std::to_string(k);
    return p;
  };
  while (fs::exists(aside(n), ec) || fs::exists(fs::path(aside(n).string() + "-wal"), ec)) ++n;
  const fs::path target = aside(n);
  const std::string name = std::string(kFileName);
  const std::string targetName = target.filename().string();
  fs::rename(file_, target, ec);
  if (ec) {
    log_.error("Prefs: " + name + " could not be read (" + reason +
               ") and could not be moved aside (" + ec.message() + ")");
    // The journal files stay too, so they are not parted from the database they belong to.
    return;
  }
  // The journal files belong to the moved file; they go with it.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path side = file_;
    side += suffix;
    // SQLite finds a log by the database's name plus the suffix, so a file renamed to end in
    // .corrupt-1 needs its log at .corrupt-1-wal.
    if (fs::exists(side, ec)) fs::rename(side, fs::path(target.string() + suffix), ec);
  }
  log_.warning("Prefs: " + name + " could not be read (" + reason + "); moved it aside to " +
               targetName + " and started with empty settings");
}

void SqlitePrefs::loseWrites(const std::string& why) {
  // Only the first reason is kept, as later failures often follow from it; each one is still
  // logged.
  if (!lostWrites_) firstLoss_ = why;
  lostWrites_ = true;
  log_.error(why);
}

void SqlitePrefs::store(const std::string& key, PrefValue value) {
  if (upsert_ != nullptr) {
    // The statement is reused for every write, so its last run and old values are cleared first.
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    bindText(upsert_, 1, key);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      sqlite3_bind_int(upsert_, 2, kInt);
      sqlite3_bind_int64(upsert_, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      sqlite3_bind_int(upsert_, 2, kFloat);
      sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
      sqlite3_bind_int(upsert_, 2, kString);
      bindText(upsert_, 3, std::get<std::string>(value));
    }
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    if (rc != SQLITE_DONE) {
      loseWrites("Prefs: could not write " + key + ": " + sqlite3_errmsg(db_));
    }
  }
  // Runs even after a failed write, so this run sees the new value though the file may not. The
  // value is moved only here, after the binding above has read it.
  MemoryPrefs::store(key, std::move(value));
}

void SqlitePrefs::erase(const std::string& key) {
  if (delete_ != nullptr) {
    sqlite3_reset(delete_);
    sqlite3_clear_bindings(delete_);
    bindText(delete_, 1, key);
    int rc = sqlite3_step(delete_);
    sqlite3_reset(delete_);
    // Deleting a key that has no row also ends in SQLITE_DONE, so it is no loss.
    if (rc != SQLITE_DONE) {
      loseWrites("Prefs: could not delete " + key + ": " + sqlite3_errmsg(db_));
    }
  }
  MemoryPrefs::erase(key);
}

}  // namespace sim
