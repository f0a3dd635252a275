#include "platform/prefs/prefs.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/io/files.h"

namespace platform {
namespace {

// Resets a cached statement and drops its bindings when the scope ends, so the next use
// starts clean and no bound text outlives the call that bound it.
class StatementScope {
 public:
  explicit StatementScope(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementScope() {
    if (statement_ == nullptr) return;
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementScope(const StatementScope&) = delete;
  StatementScope& operator=(const StatementScope&) = delete;

 private:
  sqlite3_stmt* statement_;
};

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLITE_STATIC is safe: the StatementScope clears the binding before the text goes away.
  sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

bool IsCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

const char* TypeName(int type) {
  switch (type) {
    case static_cast<int>(Prefs::Type::Int):
      return "int";
    case static_cast<int>(Prefs::Type::Float):
      return "float";
    case static_cast<int>(Prefs::Type::String):
      return "string";
    default:
      return nullptr;
  }
}

// The first of path and the files SQLite keeps beside it that is a symlink leading out of
// path's folder, or "" when none is.
std::string LinkLeavingFolder(const std::string& path) {
  const std::string folder = FolderOfPath(path);
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::string file = path + suffix;
    if (!IsInsideFolder(folder, file)) return file;
  }
  return "";
}

// An SQLite URI that opens file read-only as immutable: no locks, no -shm file.
std::string ImmutableUri(const std::string& file) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char ch : file) {
    if (std::isalnum(ch) || ch == '/' || ch == '.' || ch == '-' || ch == '_' || ch == '~') {
      uri += static_cast<char>(ch);
    } else {
      uri += '%';
      uri += kHex[ch >> 4];
      uri += kHex[ch & 0xf];
    }
  }
  return uri + "?immutable=1";
}

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER, value)";

}  // namespace

std::unique_ptr<Prefs> Prefs::Open(const std::string& path, Log& log) {
  if (const std::string link = LinkLeavingFolder(path); !link.empty()) {
    log.Error("Preferences file '" + link +
              "' is a link leading out of its folder; it is not used, and preferences are kept "
              "in memory for this session");
    return OpenInMemory(log);
  }
  std::unique_ptr<Prefs> prefs(new Prefs(log));
  std::string error;
  ConnectResult result = prefs->Connect(path, error);
  if (result == ConnectResult::Unusable) {
    prefs->Disconnect();
    const std::string aside = MoveAside(path, ".corrupt");
    if (aside.empty()) {
      log.Error("Preferences file '" + path + "' is unusable (" + error +
                ") and could not be moved aside: " + std::strerror(errno));
      result = ConnectResult::Failed;
    } else {
      log.Error("Preferences file '" + path + "' is unusable (" + error + "); kept it as '" +
                aside + "' and started new preferences");
      // A write-ahead log left beside the bad file belongs to it, not to the new database.
      MoveAside(path + "-wal", ".corrupt");
      DeleteFile(path + "-shm");
      result = prefs->Connect(path, error);
      if (result != ConnectResult::Ok) result = ConnectResult::Failed;
    }
  }
  if (result == ConnectResult::Ok) return prefs;
  prefs->Disconnect();
  // A database we may read but not write still holds the player's answers.
  if (FileExists(path)) {
    if (auto readOnly = OpenReadOnly(path, error, log)) return readOnly;
  }
  log.Error("Cannot open preferences file '" + path + "' (" + error +
            "); preferences are kept in memory for this session");
  return OpenInMemory(log);
}

std::unique_ptr<Prefs> Prefs::OpenReadOnly(const std::string& path, const std::string& why,
                                           Log& log) {
  std::unique_ptr<Prefs> prefs(new Prefs(log));
  std::string error;
  // Plain read-only first: it also reads a write-ahead log left by a crash, but needs the -shm
  // file to exist or to be creatable. Failing that, the file is read as immutable.
  for (Access access : {Access::ReadOnly, Access::Immutable}) {
    if (prefs->Connect(path, error, access) == ConnectResult::Ok) {
      std::string note;
      struct stat st {};
      if (access == Access::Immutable && ::stat((path + "-wal").c_str(), &st) == 0 &&
          st.st_size > 0)
        note = "; the latest changes in its -wal file cannot be read";
      log.Warning("Preferences file '" + path + "' cannot be written (" + why +
                  "); its stored preferences are read, changes are not kept" + note);
      return prefs;
    }
    prefs->Disconnect();
  }
  return nullptr;
}

std::unique_ptr<Prefs> Prefs::OpenInMemory(Log& log) {
  std::unique_ptr<Prefs> prefs(new Prefs(log));
  std::string error;
  if (prefs->Connect(":memory:", error) != ConnectResult::Ok) {
    // Only when SQLite cannot allocate; every call then quietly returns defaults.
    log.Error("Cannot create in-memory preferences: " + error);
    prefs->Disconnect();
  }
  prefs->path_.clear();
  return prefs;
}

Prefs::~Prefs() {
  Disconnect();
}

Prefs::ConnectResult Prefs::Connect(const std::string& file, std::string& error, Access access) {
  path_ = file;
  readOnly_ = access != Access::ReadWrite;
  int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
  flags |= readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (access == Access::Immutable) flags |= SQLITE_OPEN_URI;
  const std::string name = access == Access::Immutable ? ImmutableUri(file) : file;
  const int openRc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (openRc != SQLITE_OK) {
    error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(openRc);
    if (readOnly_) return ConnectResult::Failed;
    // Something that is not a file (a folder, say) squatting on the name can be moved aside;
    // a missing or locked-down folder cannot be helped that way.
    struct stat st {};
    const bool squatter = ::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
    return squatter || IsCorruption(openRc) ? ConnectResult::Unusable : ConnectResult::Failed;
  }
  sqlite3_busy_timeout(db_, 2000);
  if (!readOnly_ && sqlite3_db_readonly(db_, "main") == 1) {
    error = "the file is read-only";
    return ConnectResult::Failed;
  }

  // What cannot be read through a read-only connection is never moved aside: we could not make
  // a new database in its place anyway.
  auto fail = [&](int rc) {
    error = sqlite3_errmsg(db_);
    return !readOnly_ && IsCorruption(rc) ? ConnectResult::Unusable : ConnectResult::Failed;
  };
  if (!readOnly_) {
    // Each write commits on its own into the write-ahead log. With synchronous=NORMAL a commit
    // is written to the log file (the OS page cache) but not fsynced: a crash or kill of the
    // game cannot lose a committed write, only a power cut or kernel crash can lose the last
    // few, and the database always stays consistent. That keeps a write + commit in the tens of
    // microseconds, cheap enough for the writes the game makes every cleaning frame; FULL would
    // add an fsync (milliseconds) to each. The log is folded back (with fsyncs) every ~1000
    // pages.
    const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kCreateTable};
    for (const char* sql : setup) {
      const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) return fail(rc);
    }
  }
  if (const ConnectResult schema = CheckSchema(access, error); schema != ConnectResult::Ok)
    return schema;

  // A cheap full read of a small file: damage inside pages shows up now, not mid-game.
  {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(check);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    const bool ok = rc == SQLITE_ROW && verdict != nullptr && std::strcmp(verdict, "ok") == 0;
    if (!ok) error = verdict != nullptr ? verdict : sqlite3_errmsg(db_);
    sqlite3_finalize(check);
    if (!ok && readOnly_) return ConnectResult::Failed;
    if (!ok) return rc == SQLITE_ROW || IsCorruption(rc) ? ConnectResult::Unusable : fail(rc);
  }

  struct {
    sqlite3_stmt** target;
    const char* sql;
  } statements[] = {
      {&get_, "SELECT type, value FROM prefs WHERE key = ?1"},
      {&upsert_,
       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
      {&all_, "SELECT key, type, value FROM prefs ORDER BY key"},
  };
  for (auto& s : statements) {
    const int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.target, nullptr);
    if (rc != SQLITE_OK) {
      error = sqlite3_errmsg(db_);
      return readOnly_ ? ConnectResult::Failed : ConnectResult::Unusable;
    }
  }
  return ConnectResult::Ok;
}

Prefs::ConnectResult Prefs::CheckSchema(Access access, std::string& error) {
  // An existing "prefs" table must have our columns; one we did not make cannot be repaired.
  sqlite3_stmt* info = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &info, nullptr);
  auto fail = [&](int code) {
    error = sqlite3_errmsg(db_);
    return access == Access::ReadWrite && IsCorruption(code) ? ConnectResult::Unusable
                                                             : ConnectResult::Failed;
  };
  if (rc != SQLITE_OK) return fail(rc);
  const char* expected[] = {"key", "type", "value"};
  int columns = 0;
  bool matches = true;
  while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
    const bool primary = sqlite3_column_int(info, 5) != 0;
    if (columns >= 3 || name == nullptr || std::strcmp(name, expected[columns]) != 0 ||
        primary != (columns == 0))
      matches = false;
    ++columns;
  }
  sqlite3_finalize(info);
  if (rc != SQLITE_DONE) return fail(rc);
  if (columns == 0 && access != Access::ReadWrite) {
    error = "it has no preferences table";
    return ConnectResult::Failed;
  }
  if (!matches || columns != 3) {
    error = "the prefs table has other columns";
    return access == Access::ReadWrite ? ConnectResult::Unusable : ConnectResult::Failed;
  }
  return ConnectResult::Ok;
}

void Prefs::Disconnect() {
  for (sqlite3_stmt** s : {&get_, &upsert_, &delete_, &deleteAll_, &all_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_ != nullptr) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

bool Prefs::Lookup(std::string_view key) const {
  if (get_ == nullptr) return false;
  BindText(get_, 1, key);
  const int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) ReportFailure("read", key);
  return false;
}

int Prefs::GetInt(std::string_view key, int def) const {
  StatementScope scope(get_);
  if (!Lookup(key) || sqlite3_column_int(get_, 0) != static_cast<int>(Type::Int) ||
      sqlite3_column_type(get_, 1) != SQLITE_INTEGER)
    return def;
  const sqlite3_int64 value = sqlite3_column_int64(get_, 1);
  return value < INT_MIN || value > INT_MAX ? def : static_cast<int>(value);
}

float Prefs::GetFloat(std::string_view key, float def) const {
  StatementScope scope(get_);
  if (!Lookup(key) || sqlite3_column_int(get_, 0) != static_cast<int>(Type::Float) ||
      sqlite3_column_type(get_, 1) != SQLITE_FLOAT)
    return def;
  return static_cast<float>(sqlite3_column_double(get_, 1));
}

std::string Prefs::GetString(std::string_view key, std::string def) const {
  StatementScope scope(get_);
  if (!Lookup(key) || sqlite3_column_int(get_, 0) != static_cast<int>(Type::String) ||
      sqlite3_column_type(get_, 1) != SQLITE_TEXT)
    return def;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 1));
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(get_, 1)));
}

bool Prefs::HasKey(std::string_view key) const {
  StatementScope scope(get_);
  return Lookup(key);
}

void Prefs::SetInt(std::string_view key, int value) {
  if (upsert_ == nullptr) return;
  StatementScope scope(upsert_);
  BindText(upsert_, 1, key);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(Type::Int));
  sqlite3_bind_int64(upsert_, 3, value);
  RunWrite(upsert_, "write", key);
}

void Prefs::SetFloat(std::string_view key, float value) {
  if (upsert_ == nullptr) return;
  StatementScope scope(upsert_);
  BindText(upsert_, 1, key);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(Type::Float));
  // A float widens to a double exactly, so the same float comes back. NaN cannot be stored as
  // a REAL (SQLite turns it into NULL), and then reads give the default.
  sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
  RunWrite(upsert_, "write", key);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  if (upsert_ == nullptr) return;
  StatementScope scope(upsert_);
  BindText(upsert_, 1, key);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(Type::String));
  BindText(upsert_, 3, value);
  RunWrite(upsert_, "write", key);
}

void Prefs::DeleteKey(std::string_view key) {
  if (delete_ == nullptr) return;
  StatementScope scope(delete_);
  BindText(delete_, 1, key);
  RunWrite(delete_, "delete", key);
}

void Prefs::DeleteAll() {
  if (deleteAll_ == nullptr) return;
  StatementScope scope(deleteAll_);
  RunWrite(deleteAll_, "delete all keys", {});
}

void Prefs::Save() {
  if (db_ == nullptr || sqlite3_get_autocommit(db_) != 0) return;
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    ReportFailure("commit", {});
  }
}

std::vector<std::string> Prefs::Keys() const {
  std::vector<std::string> keys;
  if (all_ == nullptr) return keys;
  StatementScope scope(all_);
  int rc;
  while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all_, 0));
    keys.emplace_back(text != nullptr ? text : "",
                      static_cast<std::size_t>(sqlite3_column_bytes(all_, 0)));
  }
  if (rc != SQLITE_DONE) ReportFailure("list keys", {});
  return keys;
}

Json Prefs::ToJson() const {
  Json entries = Json::array();
  if (all_ == nullptr) return entries;
  StatementScope scope(all_);
  int rc;
  while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
    Json entry = Json::object();
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all_, 0));
    entry["key"] = std::string(key != nullptr ? key : "",
                               static_cast<std::size_t>(sqlite3_column_bytes(all_, 0)));
    const int type = sqlite3_column_int(all_, 1);
    if (const char* name = TypeName(type)) {
      entry["type"] = name;
    } else {
      entry["type"] = type;  // a row some other program wrote; shown as it is
    }
    switch (sqlite3_column_type(all_, 2)) {
      case SQLITE_INTEGER:
        entry["value"] = sqlite3_column_int64(all_, 2);
        break;
      case SQLITE_FLOAT:
        entry["value"] = FloatToJson(static_cast<float>(sqlite3_column_double(all_, 2)));
        break;
      case SQLITE_TEXT:
      case SQLITE_BLOB: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all_, 2));
        entry["value"] = std::string(text != nullptr ? text : "",
                                     static_cast<std::size_t>(sqlite3_column_bytes(all_, 2)));
        break;
      }
      default:
        entry["value"] = nullptr;
    }
    entries.push_back(std::move(entry));
  }
  if (rc != SQLITE_DONE) ReportFailure("list entries", {});
  return entries;
}

void Prefs::RunWrite(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE) {
    if (failures_ > 0) {
      log_.Info("Preferences are written again after " + std::to_string(failures_) +
                " failed calls");
      failures_ = 0;
    }
    return;
  }
  ReportFailure(what, key);
}

void Prefs::ReportFailure(std::string_view what, std::string_view key) const {
  const long long run = failures_++;
  if (run % 1000 != 0) return;
  std::string text = "Preferences: cannot " + std::string(what);
  if (!key.empty()) text += " '" + std::string(key) + "'";
  text += ": ";
  text += db_ != nullptr ? sqlite3_errmsg(db_) : "no database";
  if (run > 0) text += " (" + std::to_string(run) + " failed calls so far)";
  log_.Error(text);
}

}  // namespace platform
