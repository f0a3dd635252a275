// The save file: new game, digest check, tolerant loading, unusable files kept aside, atomic
// and failing writes, and the data manager's single instance.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <regex>
#include <thread>

#include "common/game_world.h"
#include "platform/io/sha256.h"

namespace {

using platform::Json;
using platform::LogLevel;

// Fixture shared by the tests below. Its helpers work on the live record and on the JSON text of
// the save file, so a test can change either side and then call Launch again to see what a fresh
// start makes of the file.
class SaveFileTest : public crewtest::GameWorld {
 protected:
  // A first launch, then some progress saved.
  void PlayAndSave() {
    // Launching first gives a live record to fill. The exact values matter to later tests: the
    // edits index Mops[1] and Sponges[0], so two mops and one sponge must be stored here, and
    // "250" as text repeats this Money.
    Launch();
    Record().Money = 250;
    Record().Stars = 12;
    Record().GameLevel = 4;
    Record().Mops.push_back({true, true, 0, 5});
    Record().Mops.push_back({false, true, 0, 8});
    Record().Sponges.push_back({true, true, 0, 3});
    Record().MissionTasks.push_back({TaskType::RemoveStain, "Stains", 10, 4});
    FileManager::SaveData();
  }
  bool Warned() const {
    return engine->GetLog().Contains("Save file modification detected, Resetting your progress !",
                                     LogLevel::Warning);
  }
  // The live record and the file both hold a new game.
  void ExpectNewGame() {
    // The named members are checked first for readable failures; the whole-record comparison below
    // then covers the rest.
    EXPECT_EQ(Record().Money, 0);
    EXPECT_EQ(Record().GameLevel, 1);
    EXPECT_TRUE(Record().Mops.empty());
    Json onDisk = SavedJson();
    // The digest is taken out of the comparison with a default record and checked on its own
    // against the live record's digest.
    onDisk["hashData"] = "";
    EXPECT_EQ(onDisk, ToJson(GameData()));
    EXPECT_EQ(SavedJson()["hashData"], Record().hashData);
  }
  std::string Path(const std::string& name) const { return folder / name; }
};

// The digest as the file's own record implies it.
std::string DigestOfFile(const Json& file) {
  // Recomputes the digest apart from the stored one. Just Money, Stars, GameLevel and Mops are
  // handed to the hashed record, so a change to any other member of the file leaves the result as
  // it was. The pretty-printed text is what gets hashed, so its layout counts too.
  GameData record;
  ReadJson(file, record);
  GameData digest(record.Money, record.Stars, record.GameLevel, record.Mops);
  return platform::Sha256Hex(platform::DumpPretty(ToJson(digest)));
}

// Three routes to the digest must agree: the one stored in the file, the one rebuilt from the
// file's members, and the one FileManager derives from the live record.
TEST_F(SaveFileTest, FirstRunWritesANewGameWithItsDigest) {
  Launch();
  const std::string path = SavePath();
  ASSERT_TRUE(platform::FileExists(path));
  const Json file = SavedJson();
  const std::string hash = file["hashData"].get<std::string>();
  EXPECT_TRUE(std::regex_match(hash, std::regex("[0-9a-f]{64}"))) << hash;
  EXPECT_EQ(hash, DigestOfFile(file));
  EXPECT_EQ(hash, FileManager::HashGenerator(FileManager::SaveObjectJSON()));
  ExpectNewGame();
  EXPECT_TRUE(Log().Contains("Save path: " + path, LogLevel::Info));
  EXPECT_TRUE(Log().Contains("New Game Creation Successful --> " + path, LogLevel::Info));
  // Creating a new game must not be reported as a load as well.
  EXPECT_FALSE(Log().Contains("Game Load Successful"));
  // The file is the same pretty writer's text, ending where the record ends.
  EXPECT_EQ(*SavedText(), platform::DumpPretty(ToJson(Record())));
}

// The second Launch plays the part of the next program start: the values must come back from the
// file, with a matching digest and hence no warning.
TEST_F(SaveFileTest, SavedProgressLoadsOnTheNextStart) {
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

// One change to a parsed save file. apply edits the JSON in place, and what labels the case in
// test names and failure messages.
struct Edit {
  const char* what;
  std::function<void(Json&)> apply;
};

class TamperTest : public SaveFileTest, public ::testing::WithParamInterface<Edit> {};

// Each edit leaves the stored digest stale or missing. With Money set to 999999, for example, the
// file still carries the digest made for 250, so the load must end in a reset, with the edited
// text kept aside.
TEST_P(TamperTest, ChangingACoveredMemberResetsToANewGame) {
  PlayAndSave();
  Json file = SavedJson();
  GetParam().apply(file);
  // The exact text is held so that the kept file can be compared byte for byte.
  const std::string tampered = platform::DumpPretty(file);
  WriteSave(tampered);

  Launch();
  EXPECT_TRUE(Warned()) << GetParam().what;
  ExpectNewGame();
  EXPECT_EQ(platform::ReadAllText(KeptPath()), tampered);  // the rejected file is kept
  // The edited file is still readable JSON, so the load is logged as successful even though the
  // digest check then discards its content.
  EXPECT_TRUE(Log().Contains("Game Load Successful --> " + SavePath(), LogLevel::Info));
}

// Every case but the last changes a member that goes into the digest. The last leaves them all
// intact and removes the digest itself, which must count as a mismatch too.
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
      // GoogleTest accepts only letters, digits and underscores in parameter names, so "Mops
      // power" becomes "Mops_power". The cast to unsigned char is needed because std::isalnum is
      // undefined for negative char values.
      std::string name = info.param.what;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

class UncoveredEditTest : public SaveFileTest, public ::testing::WithParamInterface<Edit> {};

// The counterpart of the test above: these members are not in the digest, so the edited value
// loads without a warning, and nothing is reset or kept aside.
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

// Missing members are not an error. None of the three removed here is in the digest, so the file
// is accepted, and they take a new record's values: 0, 5 and 10.
TEST_F(SaveFileTest, MembersMissingFromAnOlderFileKeepTheirInitialValues) {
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

// A member of the wrong kind costs that member alone. All edits stay outside the digest, so it
// still matches and Money survives as 250.
TEST_F(SaveFileTest, WrongKindsLoadWhatTheyCanAndTheDigestStillDecides) {
  PlayAndSave();
  Json file = SavedJson();
  file["Tutorial"] = "yes";                                       // text for a bool
  // Too large for an int or a float, so it must be turned down rather than converted; MopPower
  // stays at 5.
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
  // The list keeps its length: an element that is not a record becomes a default one instead of
  // being dropped.
  ASSERT_EQ(Record().PackedDeadBodies.size(), 1u);
  EXPECT_EQ(Record().PackedDeadBodies[0], DeadBodyStat{});
  EXPECT_TRUE(Record().ShowColors);
  EXPECT_EQ(Record().Money, 250);
}

TEST_F(SaveFileTest, ClearGameDataLeavesANewGameInMemoryAndOnDisk) {
  PlayAndSave();
  // Holding the old record keeps it alive, so the new one cannot be allocated at the same address
  // and the pointer comparison below means something.
  const std::shared_ptr<GameData> played = GameData::Instance;
  DataManager::Instance()->ClearGameData();
  EXPECT_NE(GameData::Instance, played);
  ExpectNewGame();
  EXPECT_EQ(SavedJson()["hashData"], DigestOfFile(SavedJson()));
}

TEST_F(SaveFileTest, UnusableFilesAreKeptAsideAndANewGameStarts) {
  PlayAndSave();
  const std::string good = *SavedText();
  // The fixed seed yields the same noise on every run, so a failure can be repeated.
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
  // Paths expected so far. The first rejected file goes to KeptPath(), the second to the same path
  // with ".1" added, and the fifth to ".4".
  std::vector<std::string> kept;
  for (const auto& [what, bytes] : cases) {
    WriteSave(bytes);
    Launch();
    EXPECT_GE(Log().Count(LogLevel::Error), 1u) << what;
    // Files that cannot be read as a record are logged as errors; the modification warning belongs
    // to readable files with a wrong digest.
    EXPECT_FALSE(Warned()) << what;
    EXPECT_TRUE(Log().Contains("New Game Creation Successful --> " + SavePath())) << what;
    ExpectNewGame();
    // Kept byte for byte, and never over an earlier one.
    kept.push_back(kept.empty() ? KeptPath() : KeptPath() + "." + std::to_string(kept.size()));
    EXPECT_EQ(platform::ReadAllText(kept.back()), bytes) << what;
  }
  // After all five rounds the first kept file still holds the truncated text, so no later one
  // replaced it.
  EXPECT_EQ(platform::ReadAllText(KeptPath()), cases[0].second);
}

TEST_F(SaveFileTest, ASaveFileLinkedOutsideTheDataFolderIsNotRead) {
  crewtest::TempFolder elsewhere;
  PlayAndSave();
  const std::string outside = elsewhere / "GameDataFile.json";
  // The linked file is a valid save with a matching digest, so the link is the only reason left
  // for starting a new game.
  ASSERT_TRUE(platform::WriteFilePlainFsync(outside, *SavedText()));
  ASSERT_TRUE(platform::DeleteFile(SavePath()));
  ASSERT_EQ(::symlink(outside.c_str(), SavePath().c_str()), 0);

  Launch();
  ExpectNewGame();
  EXPECT_EQ(Record().Money, 0);
  std::error_code ec;
  // is_symlink looks at the link itself, not its target, so this shows that the new save replaced
  // the link instead of writing through it.
  EXPECT_FALSE(std::filesystem::is_symlink(SavePath(), ec));
  EXPECT_TRUE(platform::FileExists(outside));  // the target is left alone
}

// Each round forks a child that saves without pause, kills it at a random moment and loads what is
// left. The file must be a complete old or new save every time, never a partial one.
TEST_F(SaveFileTest, ASaveKilledAtAnyMomentLeavesAFileThatLoads) {
  PlayAndSave();
  std::mt19937 random(5);
  for (int round = 0; round < 20; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves records of changing size as fast as it can, until killed.
      platform::Log quiet;
      // Keeps the child's log lines out of the test's output.
      quiet.SetEcho(false);
      FileManager::Use(folder.Path(), &quiet);
      GameData::Instance = std::make_shared<GameData>();
      // The loop has no exit, so the child never returns into the test framework. List lengths
      // vary with i: at i = 20 there are 2 mops and 9 tasks, so successive texts differ in length
      // and a mix of two saves would show.
      for (int i = 0;; ++i) {
        GameData& d = *GameData::Instance;
        d.Money = i;
        d.Mops.Items().assign(static_cast<std::size_t>(i % 9), StoreProduct{true, true, 0, i});
        d.MissionTasks.Items().assign(static_cast<std::size_t>(i % 11),
                                      TaskValues{TaskType::RemoveStain, "Stains", i, 1});
        FileManager::SaveData();
      }
    }
    // Waits 0 to 14999 microseconds, so kills land at different points, possibly before the
    // child's first save.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 15000));
    ::kill(child, SIGKILL);
    // waitpid returns once the child is gone, so no save can still be running when the parent
    // loads.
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
    // Later rounds build on the file this one left, so going on after a failure would only repeat
    // it.
    if (::testing::Test::HasFailure()) break;
  }
}

// Runs in a child process so that the lowered limit and the ignored signal cannot affect other
// tests. The child's return value tells which check failed.
TEST_F(SaveFileTest, AFailedWriteKeepsTheOldFileAndLogsAnError) {
  PlayAndSave();
  const std::string before = *SavedText();
  // The write is refused by a file size limit (works for every user, root included).
  const int status = crewtest::RunInChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    // By default SIGXFSZ ends the process when a write passes the limit; with the signal ignored,
    // the write fails with an error that the save has to handle.
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit old = limit;
    // The digest alone is 64 characters, so no complete save fits. Only the soft limit is lowered,
    // which lets the process raise it again without privileges.
    limit.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    Record().Money = 777;
    // Cleared so that the error found below can only come from this save.
    Log().Clear();
    FileManager::SaveData();
    if (!Log().Contains("Save failed", LogLevel::Error)) return 1;
    if (platform::ReadAllText(SavePath()) != before) return 2;
    ::setrlimit(RLIMIT_FSIZE, &old);
    FileManager::SaveData();  // the next save tries again
    const auto after = platform::ReadAllText(SavePath());
    if (!after || after->find("777") == std::string::npos) return 3;
    return 0;
  });
  EXPECT_EQ(status, 0) << "1: no error logged, 2: old file changed, 3: retry failed";
}

TEST_F(SaveFileTest, ASaveIntoAReadOnlyFolderKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  PlayAndSave();
  const std::string before = *SavedText();
  // Without write permission on the folder no file can be created or renamed in it. The permission
  // is given back straight after the save, before the checks, so a failing check cannot leave the
  // folder locked.
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
  Record().Money = 777;
  FileManager::SaveData();
  ::chmod(folder.Path().c_str(), 0755);
  EXPECT_TRUE(Log().Contains("Save failed", LogLevel::Error));
  EXPECT_EQ(SavedText(), before);
}

TEST_F(SaveFileTest, ASecondDataManagerDestroysItselfAndTheFirstLivesOn) {
  // The builder creates a DataManager on each load of "Boot", so loading that scene twice produces
  // the second instance this test is about.
  engine->Scenes().RegisterBuilder("Boot", [](platform::Engine& e) {
    e.CreateObject("DataManager").AddComponent<DataManager>();
  });
  engine->Scenes().RegisterBuilder("Gameplay_CrimeScene", [](platform::Engine&) {});
  ASSERT_TRUE(engine->Scenes().LoadNow("Boot"));
  DataManager* first = DataManager::Instance();
  ASSERT_NE(first, nullptr);
  const std::shared_ptr<GameData> record = GameData::Instance;
  // Changed in memory and not saved by the test, so a record read again from disk would not show
  // 40.
  record->Money = 40;

  ASSERT_TRUE(engine->Scenes().LoadScene("Boot"));  // the early scene once more
  engine->Tick(1.0f / 60);
  ASSERT_TRUE(engine->Scenes().LoadScene("Gameplay_CrimeScene"));
  engine->Tick(1.0f / 60);
  // One manager is left, and the next check shows it is the first: the duplicate went away and the
  // original outlived both scene changes.
  EXPECT_EQ(engine->FindObjectsOfType<DataManager>().size(), 1u);
  EXPECT_EQ(DataManager::Instance(), first);
  EXPECT_EQ(GameData::Instance, record);  // not re-created, not re-loaded
  EXPECT_EQ(GameData::Instance->Money, 40);
}

}  // namespace
