// The player's preferences store (typed key/value pairs kept in an SQLite database).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/json.h"
#include "platform/log.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Player preferences: each key holds one int, float or string; reading a key as another type,
// or a missing key, gives the caller's default. Every Set/Delete is committed before it returns,
// so Save() has nothing left to do. Failures (disk full, I/O errors) are logged, never thrown.
// Main thread only.
class Prefs {
 public:
  // The stored type of a key (the "type" column).
  enum class Type { Int = 1, Float = 2, String = 3 };

  // Opens or creates the database at path. A file that is not a usable preferences database is
  // moved aside to path + ".corrupt" (".corrupt.1", ... when taken; old ones are kept), an error
  // naming it is logged and a fresh database is created. A database that cannot be opened for
  // writing (a read-only folder or file) is opened read-only with a warning: stored values are
  // read, every write fails with a logged error. When no database can be used at path at all,
  // an error is logged and the preferences live in memory for this session. So do they when
  // path, or the "-wal", "-shm" or "-journal" file beside it, is a symlink leading out of path's
  // folder: nothing is read or written through such a link.
  static std::unique_ptr<Prefs> Open(const std::string& path, Log& log);
  // A database in memory only (tests, headless runs without a data folder).
  static std::unique_ptr<Prefs> OpenInMemory(Log& log);

  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string def = "") const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Commits anything pending. Writes already commit themselves, so this is cheap.
  void Save();

  // All keys in byte order.
  std::vector<std::string> Keys() const;
  // Every entry in key order as [{"key": ..., "type": "int"|"float"|"string", "value": ...}].
  Json ToJson() const;

  // The database file, or "" when the preferences only live in memory.
  const std::string& Path() const { return path_; }
  // True when the database was opened read-only: reads work, writes fail (and are logged).
  bool ReadOnly() const { return readOnly_; }

 private:
  enum class ConnectResult { Ok, Unusable, Failed };
  // How a connection opens its file: for writing, read-only, or read-only as an immutable file
  // (no -shm file needed; the way to read a WAL database in a folder we cannot write).
  enum class Access { ReadWrite, ReadOnly, Immutable };

  explicit Prefs(Log& log) : log_(log) {}
  // Opens path read-only after it could not be opened for writing (why); null when that fails.
  static std::unique_ptr<Prefs> OpenReadOnly(const std::string& path, const std::string& why,
                                             Log& log);
  ConnectResult Connect(const std::string& file, std::string& error,
                        Access access = Access::ReadWrite);
  // Checks that the "prefs" table has our columns (and creates it when writable and missing).
  ConnectResult CheckSchema(Access access, std::string& error);
  void Disconnect();
  // Binds the key to the lookup statement and steps it; true when the key has a row, whose
  // columns are then readable until the statement is reset.
  bool Lookup(std::string_view key) const;
  // Steps a bound write statement to its end and reports the outcome.
  void RunWrite(sqlite3_stmt* statement, std::string_view what, std::string_view key);
  // Logs the first failure of a run and then every thousandth, so a full disk cannot flood
  // the log at the frame rate; a later successful write says the store works again.
  void ReportFailure(std::string_view what, std::string_view key) const;

  Log& log_;
  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
  mutable long long failures_ = 0;
  bool readOnly_ = false;
};

}  // namespace platform
