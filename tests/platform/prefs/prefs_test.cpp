#include "platform/prefs/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <memory>
#include <string>

#include "common/temp_folder.h"
#include "common/unprivileged.h"
#include "platform/io/files.h"

namespace {

using platform::Log;
using platform::LogLevel;
using platform::Prefs;

class PrefsTest : public ::testing::Test {
 protected:
  PrefsTest() { log.SetEcho(false); }
  std::unique_ptr<Prefs> OpenFile() { return Prefs::Open(path, log); }

  Log log;
  crewtest::TempFolder folder;
  std::string path = folder / "prefs.sqlite3";
};

// One key holds one type: each setter, then every getter with a default that cannot be mistaken
// for the stored value.
TEST_F(PrefsTest, AKeyIsReadOnlyAsTheTypeItWasWrittenAs) {
  auto prefs = Prefs::OpenInMemory(log);
  prefs->SetInt("i", 42);
  prefs->SetFloat("f", 2.5f);
  prefs->SetString("s", "text");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    std::string asString;
  } cases[] = {
      {"i", 42, -1.0f, "def"},
      {"f", -1, 2.5f, "def"},
      {"s", -1, -1.0f, "text"},
      {"missing", -1, -1.0f, "def"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(prefs->GetInt(c.key, -1), c.asInt) << c.key;
    EXPECT_EQ(prefs->GetFloat(c.key, -1.0f), c.asFloat) << c.key;
    EXPECT_EQ(prefs->GetString(c.key, "def"), c.asString) << c.key;
  }
  EXPECT_EQ(prefs->GetInt("missing"), 0);
  EXPECT_EQ(prefs->GetString("missing"), "");

  // Writing another type replaces the key's type.
  prefs->SetString("i", "now text");
  EXPECT_EQ(prefs->GetInt("i", -1), -1);
  EXPECT_EQ(prefs->GetString("i"), "now text");
  EXPECT_EQ(prefs->Keys(), (std::vector<std::string>{"f", "i", "s"}));
}

TEST_F(PrefsTest, ValuesAndKeysAreStoredExactly) {
  auto prefs = Prefs::OpenInMemory(log);
  const std::string awkward = "it's; DROP TABLE prefs; --\"\n";
  const std::string binary("a\0b\xff", 4);
  prefs->SetString(awkward, binary);
  prefs->SetInt("min", INT_MIN);
  prefs->SetInt("max", INT_MAX);
  prefs->SetFloat("tiny", FLT_TRUE_MIN);
  prefs->SetFloat("third", 1.0f / 3.0f);
  prefs->SetString("empty", "");
  EXPECT_EQ(prefs->GetString(awkward), binary);
  EXPECT_EQ(prefs->GetInt("min"), INT_MIN);
  EXPECT_EQ(prefs->GetInt("max"), INT_MAX);
  EXPECT_EQ(prefs->GetFloat("tiny"), FLT_TRUE_MIN);
  EXPECT_EQ(prefs->GetFloat("third"), 1.0f / 3.0f);
  EXPECT_TRUE(prefs->HasKey("empty"));
  EXPECT_EQ(prefs->GetString("empty", "def"), "");
  EXPECT_EQ(prefs->Keys().size(), 6u);
}

TEST_F(PrefsTest, HasDeleteAndDeleteAll) {
  auto prefs = Prefs::OpenInMemory(log);
  EXPECT_FALSE(prefs->HasKey("Cash"));
  prefs->SetInt("Cash", 10);
  prefs->SetInt("Level", 2);
  EXPECT_TRUE(prefs->HasKey("Cash"));
  prefs->DeleteKey("Cash");
  prefs->DeleteKey("never there");
  EXPECT_FALSE(prefs->HasKey("Cash"));
  EXPECT_EQ(prefs->GetInt("Cash", 7), 7);
  EXPECT_TRUE(prefs->HasKey("Level"));
  prefs->DeleteAll();
  EXPECT_TRUE(prefs->Keys().empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(PrefsTest, EntriesDumpAsJsonInKeyOrder) {
  auto prefs = Prefs::OpenInMemory(log);
  prefs->SetString("b", "x");
  prefs->SetFloat("a", 0.1f);
  prefs->SetInt("c", -3);
  EXPECT_EQ(prefs->ToJson().dump(), R"([{"key":"a","type":"float","value":0.1},)"
                                    R"({"key":"b","type":"string","value":"x"},)"
                                    R"({"key":"c","type":"int","value":-3}])");
}

TEST_F(PrefsTest, ValuesSurviveCloseAndReopen) {
  {
    auto prefs = OpenFile();
    ASSERT_EQ(prefs->Path(), path);
    prefs->SetInt("Cash", 1500);
    prefs->SetFloat("Volume", 0.75f);
    prefs->SetString("Name", "Crew");
    prefs->SetInt("Gone", 1);
    prefs->DeleteKey("Gone");
    prefs->Save();
  }
  auto prefs = OpenFile();
  EXPECT_EQ(prefs->GetInt("Cash"), 1500);
  EXPECT_EQ(prefs->GetFloat("Volume"), 0.75f);
  EXPECT_EQ(prefs->GetString("Name"), "Crew");
  EXPECT_FALSE(prefs->HasKey("Gone"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The writer is killed the moment it reports a write as done: the write must be on disk.
TEST_F(PrefsTest, AWriteSurvivesKillNineRightAfterItReturns) {
  for (int round = 0; round < 5; ++round) {
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(done[0]);
      Log childLog;
      childLog.SetEcho(false);
      auto prefs = Prefs::Open(path, childLog);
      prefs->SetInt("Round", round);
      prefs->SetString("Note", "round " + std::to_string(round));
      prefs->Save();
      if (::write(done[1], "!", 1) != 1) ::_exit(3);
      for (;;) prefs->GetInt("Round");  // busy until killed
    }
    ::close(done[1]);
    char byte = 0;
    const ssize_t got = ::read(done[0], &byte, 1);
    ::kill(pid, SIGKILL);
    ::close(done[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_EQ(got, 1) << "the writer died before reporting";
    ASSERT_TRUE(WIFSIGNALED(status));

    auto prefs = OpenFile();
    EXPECT_EQ(prefs->GetInt("Round", -1), round);
    EXPECT_EQ(prefs->GetString("Note"), "round " + std::to_string(round));
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(PrefsTest, AnUnusableFileIsKeptAsideAndFreshPrefsStart) {
  // A real preferences database with a page in the middle overwritten.
  std::string damaged;
  {
    const std::string donor = folder / "donor.sqlite3";
    {
      auto prefs = Prefs::Open(donor, log);
      for (int i = 0; i < 300; ++i)
        prefs->SetString("Key" + std::to_string(i), std::string(100, 'v'));
    }
    damaged = platform::ReadAllText(donor).value_or("");
    ASSERT_GT(damaged.size(), 5u * 4096);
    for (std::size_t i = 3 * 4096; i < 4 * 4096; ++i) damaged[i] = static_cast<char>(i * 7919);
  }
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"random bytes",
       std::string("\x8f\x13\x00\xfe\x42\x99\xab\x01", 8) + std::string(5000, '\x5a')},
      {"a text file", "Cash=100\nLevel=3\n"},
      {"a damaged database", damaged},
  };
  int asideCount = 0;
  for (const auto& c : cases) {
    ASSERT_TRUE(platform::WriteFilePlainFsync(path, c.bytes));
    log.Clear();
    auto prefs = OpenFile();
    const std::string aside =
        path + (asideCount == 0 ? ".corrupt" : ".corrupt." + std::to_string(asideCount));
    ++asideCount;
    EXPECT_TRUE(log.Contains(path, LogLevel::Error)) << c.what;
    EXPECT_TRUE(log.Contains(aside, LogLevel::Error)) << c.what;
    EXPECT_EQ(platform::ReadAllText(aside), c.bytes) << c.what << ": kept, never overwritten";
    ASSERT_EQ(prefs->Path(), path) << c.what;
    EXPECT_TRUE(prefs->Keys().empty());
    prefs->SetInt("Cash", 5);
    prefs.reset();
    EXPECT_EQ(OpenFile()->GetInt("Cash"), 5) << c.what << ": the fresh database is on disk";
  }
  EXPECT_EQ(platform::ReadAllText(path + ".corrupt"), cases[0].bytes);
}

TEST_F(PrefsTest, AFolderOnTheNameIsMovedAsideAndAMissingFolderFallsBackToMemory) {
  std::filesystem::create_directories(path + "/inside");
  {
    auto prefs = OpenFile();
    EXPECT_EQ(prefs->Path(), path);
    EXPECT_TRUE(log.Contains(path + ".corrupt", LogLevel::Error));
    EXPECT_TRUE(std::filesystem::is_directory(path + ".corrupt/inside"));
  }
  log.Clear();
  const std::string nowhere = folder / "missing/prefs.sqlite3";
  auto prefs = Prefs::Open(nowhere, log);
  EXPECT_TRUE(log.Contains(nowhere, LogLevel::Error));
  EXPECT_EQ(prefs->Path(), "") << "kept in memory";
  prefs->SetInt("Cash", 1);
  EXPECT_EQ(prefs->GetInt("Cash"), 1);
  EXPECT_FALSE(platform::FileExists(nowhere));
}

// Runs SQL on a database file through a connection of its own.
void RawSql(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

TEST_F(PrefsTest, ASchemaWeCannotUseIsKeptAsideButAMissingTableIsAdded) {
  // Another program's database without our table: the table is added, its data left alone.
  RawSql(path, "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('keep me');");
  {
    auto prefs = OpenFile();
    prefs->SetInt("Cash", 3);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_FALSE(platform::FileExists(path + ".corrupt"));
  EXPECT_EQ(OpenFile()->GetInt("Cash"), 3);

  // A "prefs" table with other columns cannot be repaired.
  RawSql(path, "DROP TABLE prefs; CREATE TABLE prefs(name TEXT, data BLOB);");
  auto prefs = OpenFile();
  EXPECT_TRUE(log.Contains(path + ".corrupt", LogLevel::Error));
  EXPECT_TRUE(platform::FileExists(path + ".corrupt"));
  EXPECT_TRUE(prefs->Keys().empty());
  prefs->SetInt("Cash", 4);
  EXPECT_EQ(prefs->GetInt("Cash"), 4);
}

// A full disk (a file size limit here) makes writes fail: logged, no crash, reads still work,
// and writes work again once there is room.
TEST_F(PrefsTest, WriteFailuresAreLoggedAndSurvived) {
  const int status = crewtest::RunInChild([&] {
    Log childLog;
    childLog.SetEcho(false);
    auto prefs = Prefs::Open(path, childLog);
    prefs->SetInt("Cash", 7);
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    for (int i = 0; i < 50; ++i)
      prefs->SetString("Big" + std::to_string(i), std::string(20000, 'x'));
    if (childLog.Count(LogLevel::Error) != 1) return 1;  // the run of failures is logged once
    if (prefs->GetInt("Cash") != 7) return 2;
    const rlimit room{RLIM_INFINITY, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_FSIZE, &room) != 0) return 11;
    prefs->SetInt("Cash", 8);
    if (prefs->GetInt("Cash") != 8) return 3;
    if (!childLog.Contains("written again", LogLevel::Info)) return 4;
    return 0;
  });
  EXPECT_EQ(status, 0);
}

// Links that lead out of the data folder are never followed: neither the database nor the
// files SQLite keeps beside it. The store then lives in memory, and the files behind the links
// stay exactly as they were. A link inside the folder is fine.
TEST_F(PrefsTest, LinksLeadingOutOfTheFolderAreNotFollowed) {
  namespace fs = std::filesystem;
  const std::string outside = folder / "outside";
  const std::string data = folder / "data";
  fs::create_directories(outside);
  fs::create_directories(data + "/sub");
  const std::string theirs = outside + "/theirs.sqlite3";
  {
    auto prefs = Prefs::Open(theirs, log);
    prefs->SetInt("Cash", 5);
  }
  const auto theirBytes = platform::ReadAllText(theirs);
  ASSERT_TRUE(theirBytes);

  struct Case {
    const char* what;
    std::string link;    // the name in the data folder
    std::string target;  // where it leads
  } cases[] = {
      {"the database", "prefs.sqlite3", theirs},
      {"a dangling link", "prefs.sqlite3", outside + "/new.sqlite3"},
      {"the write-ahead log", "prefs.sqlite3-wal", outside + "/wal"},
      {"the shared memory file", "prefs.sqlite3-shm", outside + "/shm"},
      {"a folder on the way", "prefs.sqlite3", "../outside/theirs.sqlite3"},
  };
  for (const auto& c : cases) {
    log.Clear();
    const std::string own = data + "/prefs.sqlite3";
    fs::create_symlink(c.target, data + "/" + c.link);
    {
      auto prefs = Prefs::Open(own, log);
      EXPECT_EQ(prefs->Path(), "") << c.what << ": kept in memory";
      EXPECT_TRUE(log.Contains("link leading out", LogLevel::Error)) << c.what;
      EXPECT_TRUE(log.Contains(data + "/" + c.link, LogLevel::Error)) << c.what;
      EXPECT_EQ(prefs->GetInt("Cash"), 0) << c.what << ": nothing is read through the link";
      prefs->SetInt("Cash", 9);
      EXPECT_EQ(prefs->GetInt("Cash"), 9);
    }
    EXPECT_EQ(platform::ReadAllText(theirs), theirBytes) << c.what;
    EXPECT_FALSE(fs::exists(outside + "/new.sqlite3")) << c.what;
    EXPECT_FALSE(fs::exists(outside + "/wal")) << c.what;
    EXPECT_FALSE(fs::exists(outside + "/shm")) << c.what;
    fs::remove(data + "/" + c.link);
    EXPECT_EQ(fs::directory_iterator(data)->path().filename(), "sub") << c.what;
  }

  // Within the folder a link is an ordinary name for the file.
  log.Clear();
  {
    auto prefs = Prefs::Open(data + "/sub/real.sqlite3", log);
    prefs->SetInt("Cash", 7);
  }
  fs::create_symlink("sub/real.sqlite3", data + "/prefs.sqlite3");
  auto prefs = Prefs::Open(data + "/prefs.sqlite3", log);
  EXPECT_EQ(prefs->Path(), data + "/prefs.sqlite3");
  EXPECT_EQ(prefs->GetInt("Cash"), 7);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// In a folder the game cannot write (a read-only mount, another user's files), the stored
// preferences are still read, so the player is not asked again what they already answered;
// writes fail with a logged error and change nothing on disk. Both after a clean close and
// after a crash that left the write-ahead log beside the database.
TEST_F(PrefsTest, AReadOnlyFolderStillGivesTheStoredPreferences) {
  namespace fs = std::filesystem;
  const std::string clean = folder / "clean";
  const std::string crashed = folder / "crashed";
  fs::create_directories(clean);
  fs::create_directories(crashed);
  {
    auto prefs = Prefs::Open(clean + "/prefs.sqlite3", log);
    prefs->SetString("Consent", "accepted");
    prefs->SetInt("Cash", 5);
  }
  {
    // Copy the three files while the writer still has them open: the log is not folded back.
    auto prefs = Prefs::Open(folder / "live.sqlite3", log);
    prefs->SetString("Consent", "accepted");
    prefs->SetInt("Cash", 5);
    for (const char* suffix : {"", "-wal", "-shm"}) {
      fs::copy_file(folder / (std::string("live.sqlite3") + suffix),
                    crashed + "/prefs.sqlite3" + suffix);
    }
  }
  ASSERT_TRUE(fs::exists(crashed + "/prefs.sqlite3-wal"));
  ASSERT_GT(fs::file_size(crashed + "/prefs.sqlite3-wal"), 0u);

  ::chmod(folder.Path().c_str(), 0755);
  for (const std::string& dir : {clean, crashed}) {
    for (const auto& entry : fs::directory_iterator(dir)) ::chmod(entry.path().c_str(), 0444);
    ::chmod(dir.c_str(), 0555);
  }
  for (const std::string& dir : {clean, crashed}) {
    const std::string path = dir + "/prefs.sqlite3";
    const auto before = platform::ReadAllText(path);
    const int status = crewtest::RunUnprivileged([&] {
      Log childLog;
      childLog.SetEcho(false);
      auto prefs = Prefs::Open(path, childLog);
      if (prefs->Path() != path || !prefs->ReadOnly()) return 1;
      if (!childLog.Contains("cannot be written", LogLevel::Warning)) return 2;
      if (prefs->GetString("Consent") != "accepted" || prefs->GetInt("Cash") != 5) return 3;
      if (childLog.Count(LogLevel::Error) != 0) return 4;
      prefs->SetInt("Cash", 6);
      prefs->DeleteKey("Consent");
      if (!childLog.Contains("Preferences: cannot write 'Cash'", LogLevel::Error)) return 5;
      if (prefs->GetInt("Cash") != 5 || !prefs->HasKey("Consent")) return 6;
      return 0;
    });
    EXPECT_EQ(status, 0) << dir;
    EXPECT_EQ(platform::ReadAllText(path), before) << dir;
  }
  EXPECT_EQ(fs::directory_iterator(clean)->path().filename(), "prefs.sqlite3");
}

}  // namespace
