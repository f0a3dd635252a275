// The save file: new game, digest check, tolerant loading, reader limits, unusable files kept
// aside (and never lost when they cannot be), atomic and failing writes, read-only folders.
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <thread>

#include "common/game_world.h"
#include "common/table_rows.h"

namespace {

using crewtest::PrintTo;

using crewtest::DigestOfFile;
using platform::Json;
using platform::LogLevel;

class FileManagerTest : public crewtest::GameWorld {
 protected:
  std::string Path(const std::string& name) const { return folder / name; }
  // The moved-aside saves in the folder, by name.
  std::vector<std::string> KeptNames() const {
    std::vector<std::string> kept;
    for (const std::string& name : folder.Names()) {
      if (name.rfind("GameDataFile.json.corrupt", 0) == 0) kept.push_back(name);
    }
    return kept;
  }
  // Runs body in a child process that file permissions apply to (as root, the child first
  // hands the data folder to the "nobody" user and becomes it). Expectations inside body are
  // reported by the child, and the test fails when any did.
  template <class Body>
  void InChildWithPermissions(Body body) {
    const int status = crewtest::RunInChild([&] {
      if (::geteuid() == 0) {
        constexpr uid_t kNobody = 65534;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
          if (::lchown(entry.path().c_str(), kNobody, kNobody) != 0) return 90;
        }
        if (::chown(folder.Path().c_str(), kNobody, kNobody) != 0) return 91;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
          return 92;
      }
      body();
      std::fflush(stdout);
      return ::testing::Test::HasFailure() ? 1 : 0;
    });
    EXPECT_EQ(status, 0) << "the child failed (see its messages above; 9x: no user switch)";
  }
};

TEST_F(FileManagerTest, FirstRunWritesANewGameWithItsDigest) {
  Launch();
  const std::string path = SavePath();
  ASSERT_TRUE(platform::FileExists(path));
  const Json file = SavedJson();
  const std::string hash = file["hashData"].get<std::string>();
  EXPECT_TRUE(std::regex_match(hash, std::regex("[0-9a-f]{64}"))) << hash;
  EXPECT_EQ(hash, DigestOfFile(file));
  EXPECT_EQ(hash, FileManager::HashGenerator(FileManager::SaveObjectJSON(*engine)));
  ExpectNewGame();
  EXPECT_TRUE(Log().Contains("Save path: " + path, LogLevel::Info));
  EXPECT_TRUE(Log().Contains("New Game Creation Successful --> " + path, LogLevel::Info));
  EXPECT_FALSE(Log().Contains("Game Load Successful"));
  // The file is the same pretty writer's text, ending where the record ends.
  EXPECT_EQ(*SavedText(), platform::DumpPretty(ToJson(Record())));
}

TEST_F(FileManagerTest, SavedProgressLoadsOnTheNextStart) {
  PlayAndSave();
  const std::string saved = *SavedText();
  Launch();
  EXPECT_TRUE(Log().Contains("Game Load Successful --> " + SavePath(), LogLevel::Info));
  EXPECT_FALSE(Warned());
  EXPECT_EQ(Record().Money, 250);
  EXPECT_EQ(Record().Mops.size(), 2u);
  EXPECT_EQ(Record().MissionTasks[0].Value, 4);
  EXPECT_EQ(*SavedText(), saved);  // loading alone does not rewrite the file
}

struct Edit {
  const char* what;
  std::function<void(Json&)> apply;
};

class TamperTest : public FileManagerTest, public ::testing::WithParamInterface<Edit> {};

TEST_P(TamperTest, ChangingACoveredMemberResetsToANewGame) {
  PlayAndSave();
  Json file = SavedJson();
  GetParam().apply(file);
  const std::string tampered = platform::DumpPretty(file);
  WriteSave(tampered);

  Launch();
  EXPECT_TRUE(Warned()) << GetParam().what;
  ExpectNewGame();
  EXPECT_EQ(platform::ReadAllText(KeptPath()), tampered);  // the rejected file is kept
  EXPECT_TRUE(Log().Contains("Game Load Successful --> " + SavePath(), LogLevel::Info));
}

INSTANTIATE_TEST_SUITE_P(
    Covered, TamperTest,
    ::testing::Values(Edit{"Money", [](Json& j) { j["Money"] = 999999; }},
                      Edit{"Stars", [](Json& j) { j["Stars"] = 13; }},
                      Edit{"GameLevel", [](Json& j) { j["GameLevel"] = 40; }},
                      Edit{"Mops power", [](Json& j) { j["Mops"][1]["Power"] = 80; }},
                      Edit{"Mops unlock", [](Json& j) { j["Mops"][1]["isUnlocked"] = false; }},
                      Edit{"Mops entry removed", [](Json& j) { j["Mops"].erase(1); }},
                      Edit{"Money as text", [](Json& j) { j["Money"] = "250"; }},
                      Edit{"digest removed", [](Json& j) { j.erase("hashData"); }}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

class UncoveredEditTest : public FileManagerTest, public ::testing::WithParamInterface<Edit> {};

TEST_P(UncoveredEditTest, ChangingAnUncoveredMemberIsAccepted) {
  PlayAndSave();
  Json file = SavedJson();
  GetParam().apply(file);
  WriteSave(file);

  Launch();
  EXPECT_FALSE(Warned()) << GetParam().what;
  EXPECT_FALSE(platform::FileExists(KeptPath()));
  EXPECT_EQ(Record().Money, 250);
  EXPECT_EQ(ToJson(Record()), file);  // exactly what the file says
}

INSTANTIATE_TEST_SUITE_P(
    Uncovered, UncoveredEditTest,
    ::testing::Values(Edit{"Tutorial", [](Json& j) { j["Tutorial"] = true; }},
                      Edit{"Sponges", [](Json& j) { j["Sponges"][0]["Power"] = 30; }},
                      Edit{"MissionTasks", [](Json& j) { j["MissionTasks"] = Json::array(); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FileManagerTest, MembersMissingFromAnOlderFileKeepTheirInitialValues) {
  PlayAndSave();
  Json file = SavedJson();
  file.erase("TrashBagsInVehicle");
  file.erase("MopPower");
  file.erase("MissionStainStars");
  WriteSave(file);
  Launch();
  EXPECT_FALSE(Warned());
  EXPECT_EQ(Record().Money, 250);
  EXPECT_EQ(Record().TrashBagsInVehicle, 0);
  EXPECT_EQ(Record().MopPower, 5);
  EXPECT_EQ(Record().MissionStainStars, 10);
}

TEST_F(FileManagerTest, WrongKindsLoadWhatTheyCanAndTheDigestStillDecides) {
  PlayAndSave();
  Json file = SavedJson();
  file["Tutorial"] = "yes";                                       // text for a bool
  file["MopPower"] = 1e300;                                       // absurd number
  file["CurrentProgress"] = "3";                                  // text for an int
  file["Sponges"] = Json::object();                               // an object for a list
  file["PackedDeadBodies"] = Json::array({Json::array({1, 2})});  // a list for a record
  file["ShowColors"] = true;                                      // usable: loads
  WriteSave(file);
  Launch();
  EXPECT_FALSE(Warned());
  EXPECT_FALSE(Record().Tutorial);
  EXPECT_EQ(Record().MopPower, 5);
  EXPECT_EQ(Record().CurrentProgress, 0);
  EXPECT_TRUE(Record().Sponges.empty());
  ASSERT_EQ(Record().PackedDeadBodies.size(), 1u);
  EXPECT_EQ(Record().PackedDeadBodies[0], DeadBodyStat{});
  EXPECT_TRUE(Record().ShowColors);
  EXPECT_EQ(Record().Money, 250);
}

TEST_F(FileManagerTest, UnusableFilesAreKeptAsideAndANewGameStarts) {
  PlayAndSave();
  const std::string good = *SavedText();
  std::mt19937 random(11);
  std::string noise(3000, '\0');
  for (char& c : noise) c = static_cast<char>(random() & 0xff);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"random bytes", noise},
      {"empty", ""},
      {"a list", "[1, 2, 3]"},
      {"nested deeply", std::string(100000, '[')},
  };
  std::vector<std::string> kept;
  for (const auto& [what, bytes] : cases) {
    WriteSave(bytes);
    Launch();
    EXPECT_GE(Log().Count(LogLevel::Error), 1u) << what;
    EXPECT_FALSE(Warned()) << what;
    EXPECT_TRUE(Log().Contains("New Game Creation Successful --> " + SavePath())) << what;
    ExpectNewGame();
    // Kept byte for byte, and never over an earlier one.
    kept.push_back(kept.empty() ? KeptPath() : KeptPath() + "." + std::to_string(kept.size()));
    EXPECT_EQ(platform::ReadAllText(kept.back()), bytes) << what;
  }
  EXPECT_EQ(platform::ReadAllText(KeptPath()), cases[0].second);
}

TEST_F(FileManagerTest, ASaveFileLinkedOutsideTheDataFolderIsNotRead) {
  crewtest::TempFolder elsewhere;
  PlayAndSave();
  const std::string outside = elsewhere / "GameDataFile.json";
  ASSERT_TRUE(platform::WriteFilePlainFsync(outside, *SavedText()));
  ASSERT_TRUE(platform::DeleteFile(SavePath()));
  ASSERT_EQ(::symlink(outside.c_str(), SavePath().c_str()), 0);

  Launch();
  ExpectNewGame();
  EXPECT_EQ(Record().Money, 0);
  EXPECT_TRUE(
      Log().Contains("a link that leads out of the data folder, refused unread", LogLevel::Error));
  EXPECT_FALSE(Log().Contains("cannot be read"));
  std::error_code ec;
  EXPECT_FALSE(std::filesystem::is_symlink(SavePath(), ec));
  EXPECT_TRUE(std::filesystem::is_symlink(KeptPath(), ec));  // the link itself is kept aside
  EXPECT_TRUE(platform::FileExists(outside));                // the target is left alone
}

// The file is replaced (a new inode) by every write that has something to add, and only then:
// a record saved again unchanged leaves the file as the last save flushed it.
TEST_F(FileManagerTest, ASaveOfAnUnchangedRecordLeavesTheFileAsItIs) {
  PlayAndSave();
  auto inode = [this] {
    struct stat st {};
    return ::stat(SavePath().c_str(), &st) == 0 ? st.st_ino : ino_t{0};
  };
  const ino_t saved = inode();
  FileManager::SaveData(*engine);
  EXPECT_EQ(inode(), saved) << "unchanged since this run wrote it: not written again";

  // A file this run only read may hold other text than its record's (an older game's file
  // lacks newer members): the first save after loading writes it.
  Launch();
  ASSERT_EQ(inode(), saved);
  FileManager::SaveData(*engine);
  const ino_t written = inode();
  EXPECT_NE(written, saved);
  FileManager::SaveData(*engine);
  EXPECT_EQ(inode(), written);

  Record().Money += 1;
  FileManager::SaveData(*engine);
  EXPECT_NE(inode(), written);
  EXPECT_EQ(Json::parse(*SavedText())["Money"], Record().Money);

  // Gone from the disk (deleted by hand, or cleared): the same record is written again.
  for (bool byHand : {true, false}) {
    if (byHand) {
      std::filesystem::remove(SavePath());
    } else {
      FileManager::ClearData(*engine);
    }
    ASSERT_FALSE(platform::FileExists(SavePath()));
    FileManager::SaveData(*engine);
    ASSERT_TRUE(platform::FileExists(SavePath())) << (byHand ? "deleted by hand" : "cleared");
    EXPECT_EQ(*SavedText(), platform::DumpPretty(ToJson(Record())));
  }
}

TEST_F(FileManagerTest, ASaveKilledAtAnyMomentLeavesAFileThatLoads) {
  PlayAndSave();
  std::mt19937 random(5);
  for (int round = 0; round < 20; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves records of changing size as fast as it can, until killed.
      GameData& d = GameData::StartNew(*engine);
      for (int i = 0;; ++i) {
        d.Money = i;
        d.Mops.Items().assign(static_cast<std::size_t>(i % 9), StoreProduct{true, true, 0, i});
        d.MissionTasks.Items().assign(static_cast<std::size_t>(i % 11),
                                      TaskValues{TaskType::RemoveStain, "Stains", i, 1});
        FileManager::SaveData(*engine);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 15000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    Launch();
    EXPECT_EQ(Log().Count(LogLevel::Error), 0u) << "round " << round;
    EXPECT_FALSE(Warned()) << "round " << round;
    EXPECT_FALSE(platform::FileExists(KeptPath())) << "round " << round;
    // Loading clears what the killed saves left behind.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos)
          << "round " << round << ": " << entry.path();
    }
    if (::testing::Test::HasFailure()) break;
  }
}

TEST_F(FileManagerTest, AFailedWriteKeepsTheOldFileAndLogsAnError) {
  PlayAndSave();
  const std::string before = *SavedText();
  // The write is refused by a file size limit (works for every user, root included).
  const int status = crewtest::RunInChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit old = limit;
    limit.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    Record().Money = 777;
    Log().Clear();
    FileManager::SaveData(*engine);
    if (!Log().Contains("Save failed, the previous save file is kept", LogLevel::Error)) return 1;
    if (platform::ReadAllText(SavePath()) != before) return 2;
    ::setrlimit(RLIMIT_FSIZE, &old);
    FileManager::SaveData(*engine);  // the next save tries again
    const auto after = platform::ReadAllText(SavePath());
    if (!after || after->find("777") == std::string::npos) return 3;
    return 0;
  });
  EXPECT_EQ(status, 0) << "1: no error logged, 2: old file changed, 3: retry failed";
}

TEST_F(FileManagerTest, ASaveIntoAReadOnlyFolderKeepsTheOldFile) {
  PlayAndSave();
  const std::string before = *SavedText();
  InChildWithPermissions([&] {
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
    Record().Money = 777;
    FileManager::SaveData(*engine);
    ::chmod(folder.Path().c_str(), 0755);
    EXPECT_TRUE(Log().Contains("Save failed", LogLevel::Error));
    EXPECT_EQ(SavedText(), before);
  });
}

// The game on a read-only data folder: what is there loads, nothing is lost, and the messages
// say what really happened.
TEST_F(FileManagerTest, AReadOnlyFolderLoadsWhatIsThereAndSaysWhatWasNotSaved) {
  PlayAndSave();
  const std::string before = *SavedText();
  InChildWithPermissions([&] {
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
    Launch();
    EXPECT_EQ(Record().Money, 250);
    EXPECT_EQ(Log().Count(LogLevel::Error), 0u) << "loading writes nothing";
    Record().Money = 777;
    FileManager::SaveData(*engine);
    EXPECT_TRUE(Log().Contains("Save failed, the previous save file is kept", LogLevel::Error));
    EXPECT_EQ(SavedText(), before);
  });

  ASSERT_TRUE(platform::DeleteFile(SavePath()));
  InChildWithPermissions([&] {
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
    Launch();
    EXPECT_EQ(Record().Money, 0);
    EXPECT_TRUE(Log().Contains("Save failed, no save file was written", LogLevel::Error));
    EXPECT_FALSE(Log().Contains("previous save file"));  // there is none
    EXPECT_FALSE(platform::FileExists(SavePath()));
  });
}

// A file that is refused but cannot be moved aside (here: the folder is read-only) is left as it
// is and nothing replaces it; once it can be moved, the next save does so and saves.
TEST_F(FileManagerTest, ARefusedFileThatCannotBeMovedAsideIsNeverReplaced) {
  PlayAndSave();
  Json tampered = SavedJson();
  tampered["Money"] = 999999;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"unusable", "{\"Money\": 250, "},
      {"tampered", platform::DumpPretty(tampered)},
  };
  for (const auto& [what, bytes] : cases) {
    WriteSave(bytes);
    InChildWithPermissions([&] {
      ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
      Launch();
      EXPECT_TRUE(Log().Contains("could not be moved aside; it is left in place untouched",
                                 LogLevel::Error))
          << what;
      EXPECT_EQ(Record().Money, 0) << what << ": a new game runs";
      EXPECT_FALSE(Log().Contains("New Game Creation Successful")) << what;
      Record().Money = 40;
      FileManager::SaveData(*engine);
      EXPECT_TRUE(Log().Contains("Save skipped: the refused save file still cannot be moved",
                                 LogLevel::Error))
          << what;
      DataManager::Instance(*engine)->ClearGameData();  // not even a reset deletes it
      EXPECT_EQ(SavedText(), bytes) << what;
      EXPECT_TRUE(KeptNames().empty()) << what;

      ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
      Record().Money = 41;
      FileManager::SaveData(*engine);
      EXPECT_TRUE(Log().Contains("The refused save file is now kept as " + KeptPath())) << what;
      EXPECT_EQ(platform::ReadAllText(KeptPath()), bytes) << what;
      EXPECT_EQ(SavedJson()["Money"], 41) << what;
    });
    ASSERT_TRUE(platform::DeleteFile(KeptPath()));
  }
}

// Files beyond the save's reader limits are refused without harm, and kept aside like any other
// unusable file.
TEST_F(FileManagerTest, ASaveBeyondTheReaderLimitsIsKeptAsideAndANewGameStarts) {
  const auto repeat = [](const std::string& part, std::size_t n) {
    std::string out;
    out.reserve(part.size() * n);
    for (std::size_t i = 0; i < n; ++i) out += part;
    return out;
  };
  std::string manyMembers = "{";
  for (int i = 0; i < 300; ++i) manyMembers += (i ? ", \"k" : "\"k") + std::to_string(i) + "\": 1";
  manyMembers += "}";
  struct Case {
    const char* what;
    std::string bytes;
    std::string fault;
  };
  const std::vector<Case> cases = {
      {"thousands of nested records", repeat("{\"a\": ", 5000) + "1" + repeat("}", 5000),
       "unusable ("},
      {"thousands of nested lists", repeat("[", 5000) + repeat("]", 5000), "unusable ("},
      {"a list longer than any the game makes",
       "{\"NewCarIndexes\": [" + repeat("1, ", 10000) + "1]}",
       "a list holds 10001 entries, more than the 10000 allowed"},
      {"a record with too many members", manyMembers,
       "a record holds 300 members, more than the 256 allowed"},
  };
  for (const Case& c : cases) {
    WriteSave(c.bytes);
    Launch();
    EXPECT_TRUE(Log().Contains(c.fault, LogLevel::Error)) << c.what;
    ExpectNewGame();
    ASSERT_FALSE(KeptNames().empty()) << c.what;
    EXPECT_EQ(platform::ReadAllText(Path(KeptNames().back())), c.bytes) << c.what;
    ASSERT_TRUE(platform::DeleteFile(Path(KeptNames().back())));
  }

  // 200 MB that start like a list: refused by its size, before a byte of it is read.
  {
    std::ofstream out(SavePath(), std::ios::binary | std::ios::trunc);
    out << "{\"NewCarIndexes\": [" << repeat("0, ", 1000);
  }
  ASSERT_EQ(::truncate(SavePath().c_str(), 200 << 20), 0);
  Launch();
  EXPECT_TRUE(Log().Contains("The save file is unusable (", LogLevel::Error));
  EXPECT_TRUE(Log().Contains("209715200 bytes", LogLevel::Error));
  ExpectNewGame();
  std::error_code ec;
  EXPECT_EQ(std::filesystem::file_size(KeptPath(), ec), 200u << 20);
}

TEST_F(FileManagerTest, SavesAtTheReaderLimitsLoad) {
  PlayAndSave();
  Record().NewCarIndexes.Items().assign(FileManager::kMaxListEntries, 1);  // not in the digest
  FileManager::SaveData(*engine);
  Launch();
  EXPECT_EQ(Log().Count(LogLevel::Error), 0u);
  EXPECT_EQ(Record().Money, 250);
  EXPECT_EQ(Record().NewCarIndexes.size(), FileManager::kMaxListEntries);
}

// However many unusable files came before (the names once ran out at ".corrupt.9999"), the next
// one is moved aside under a new name, and only the newest few are kept.
TEST_F(FileManagerTest, MovedAsideFilesAreBoundedAndTheOldestGoFirst) {
  PlayAndSave();
  for (const char* name : {"GameDataFile.json.corrupt", "GameDataFile.json.corrupt.1",
                           "GameDataFile.json.corrupt.9999", "GameDataFile.json.corrupt.mine"}) {
    ASSERT_TRUE(platform::WriteFilePlainFsync(Path(name), name));
  }
  Json tampered = SavedJson();
  tampered["Stars"] = 99;
  const std::vector<std::pair<std::string, std::string>> rounds = {
      {"GameDataFile.json.corrupt.10000", "not json"},
      {"GameDataFile.json.corrupt.10001", platform::DumpPretty(tampered)},
      {"GameDataFile.json.corrupt.10002", "[]"},
  };
  for (const auto& [name, bytes] : rounds) {
    WriteSave(bytes);
    Launch();
    EXPECT_TRUE(Log().Contains("kept as " + Path(name))) << name;
    EXPECT_EQ(platform::ReadAllText(Path(name)), bytes) << name;
    ExpectNewGame();
  }
  ASSERT_EQ(FileManager::kMaxKeptAside, 5u);
  EXPECT_EQ(KeptNames(), (std::vector<std::string>{
                             "GameDataFile.json.corrupt.1", "GameDataFile.json.corrupt.10000",
                             "GameDataFile.json.corrupt.10001", "GameDataFile.json.corrupt.10002",
                             "GameDataFile.json.corrupt.9999", "GameDataFile.json.corrupt.mine"}))
      << "the bare .corrupt, the oldest, is gone; a name not of our pattern is left alone";
}

TEST_F(FileManagerTest, ASaveBeforeTheFileWasLoadedDoesNotReplaceIt) {
  PlayAndSave();
  const std::string before = *SavedText();
  NewEngine();  // no data manager: nothing loaded the file
  Record().Money = 5;
  FileManager::SaveData(*engine);
  EXPECT_TRUE(
      Log().Contains("Save skipped: the save file has not been loaded yet", LogLevel::Error));
  EXPECT_EQ(SavedText(), before);
}

}  // namespace
