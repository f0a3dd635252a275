// The data manager: one per engine, clearing the progress, and each engine's game state kept to
// itself.
#include "game/persistence/data_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/game_world.h"
#include "game/persistence/progress_keys.h"
#include "platform/prefs/prefs.h"

namespace {

using platform::LogLevel;

class DataManagerTest : public crewtest::GameWorld {};

TEST_F(DataManagerTest, ClearGameDataLeavesANewGameInMemoryAndOnDisk) {
  PlayAndSave();
  const GameData* played = &Record();
  DataManager::Instance(*engine)->ClearGameData();
  EXPECT_NE(&Record(), played);
  ExpectNewGame();
  EXPECT_EQ(SavedJson()["hashData"], crewtest::DigestOfFile(SavedJson()));
}

TEST_F(DataManagerTest, ASecondDataManagerDestroysItselfAndTheFirstLivesOn) {
  engine->Scenes().RegisterBuilder("Boot", [](platform::Engine& e) {
    e.CreateObject("DataManager").AddComponent<DataManager>();
  });
  engine->Scenes().RegisterBuilder("Gameplay_CrimeScene", [](platform::Engine&) {});
  ASSERT_TRUE(engine->Scenes().LoadNow("Boot"));
  DataManager* first = DataManager::Find(*engine);
  ASSERT_NE(first, nullptr);
  GameData* record = GameData::Find(*engine);
  ASSERT_NE(record, nullptr);
  record->Money = 40;

  ASSERT_TRUE(engine->Scenes().LoadScene("Boot"));  // the early scene once more
  engine->Tick(1.0f / 60);
  ASSERT_TRUE(engine->Scenes().LoadScene("Gameplay_CrimeScene"));
  engine->Tick(1.0f / 60);
  EXPECT_EQ(engine->FindObjectsOfType<DataManager>().size(), 1u);
  EXPECT_EQ(DataManager::Find(*engine), first);
  EXPECT_EQ(GameData::Find(*engine), record);  // not re-created, not re-loaded
  EXPECT_EQ(GameData::Find(*engine)->Money, 40);
}

// A job marked completed while the record still plays it was killed between the result flow's
// two writes (the mark, then the save that pays it): the mark is taken back at load, so the job
// completes and pays once more. Every other mark stays.
TEST_F(DataManagerTest, AJobMarkedCompletedButNeverPaidIsTakenBackAtLoad) {
  auto launch = [this] {
    NewEngine();
    engine->SetPrefs(platform::Prefs::Open(folder / "prefs.sqlite3", engine->GetLog()));
    engine->CreateObject("DataManager").AddComponent<DataManager>();
  };
  struct Case {
    bool inMission;
    Modes mode;
    const char* marked;
    bool kept;
  } cases[] = {
      {true, Modes::House, "job_Completed_2_House", false},  // killed before the pay was saved
      {false, Modes::House, "job_Completed_2_House", true},  // paid and left
      {true, Modes::House, "job_Completed_1_House", true},   // another job of the list
      {true, Modes::Office, "job_Completed_2_House", true},  // the same place in the other list
  };
  for (const Case& c : cases) {
    launch();
    for (const Case& other : cases) DeletePref(*engine, other.marked);
    Record().InMission = c.inMission;
    Record().MissionIndex = 2;
    Record().CurrentMode = c.mode;
    FileManager::SaveData(*engine);
    SavePrefInt(*engine, c.marked, 1);

    launch();
    EXPECT_EQ(PrefHas(*engine, c.marked), c.kept) << c.marked << " in mission " << c.inMission;
    EXPECT_EQ(Log().Contains("marked completed but its pay was never saved", LogLevel::Warning),
              !c.kept);
    EXPECT_EQ(Record().InMission, c.inMission) << "the record itself is left as it was";
  }
}

// Writes to the event log as a component of its engine.
class EventWriter : public platform::Component {};

// One game run in one process: an engine on its own data folder with its data manager.
struct GameRun {
  crewtest::TempFolder folder;
  std::unique_ptr<platform::Engine> engine;
  EventWriter* writer = nullptr;

  void Start() {
    engine = std::make_unique<platform::Engine>(
        platform::EngineOptions{.dataFolder = folder.Path(), .echoLog = false, .randomSeed = 7});
    engine->CreateObject("DataManager").AddComponent<DataManager>();
    writer = &engine->CreateObject("Analytics").AddComponent<EventWriter>();
  }
  GameData& Record() { return GameData::Instance(*engine); }
  platform::Json Saved() const {
    const auto text = platform::ReadAllText(folder / "GameDataFile.json");
    const auto json = text ? platform::ParseJson(*text) : std::nullopt;
    return json ? *json : platform::Json();
  }
  std::string EventLog() const {
    return platform::ReadAllText(folder / "EventLog.txt").value_or("");
  }
};

TEST(GameStatePerEngineTest, TwoEnginesNeverSeeEachOthersRecordSaveFileLogOrSingletons) {
  GameRun a;
  GameRun b;
  a.Start();
  b.Start();
  ASSERT_NE(DataManager::Find(*a.engine), DataManager::Find(*b.engine));
  EXPECT_EQ(&DataManager::Find(*a.engine)->GetEngine(), a.engine.get());
  EXPECT_EQ(&DataManager::Find(*b.engine)->GetEngine(), b.engine.get());

  a.Record().Money = 100;
  b.Record().Money = 200;
  FileManager::SaveData(*a.engine);
  FileManager::SaveData(*b.engine);
  EXPECT_EQ(a.Record().Money, 100);
  EXPECT_EQ(a.Saved()["Money"], 100);
  EXPECT_EQ(b.Saved()["Money"], 200);
  EXPECT_FALSE(a.engine->GetLog().Contains(b.folder.Path()));  // each logs to its own log
  EXPECT_FALSE(b.engine->GetLog().Contains(a.folder.Path()));

  // Switching one engine's event log off leaves the other's on.
  a.engine->Construct("Settings", nullptr, [](platform::SceneObject& o) {
    o.AddComponent<LogSettings>().isActive = false;
  });
  Logger::Log(*a.writer, "from a");
  Logger::Log(*b.writer, "from b");
  EXPECT_FALSE(Logger::IsActivated(*a.engine));
  EXPECT_TRUE(Logger::IsActivated(*b.engine));
  EXPECT_EQ(a.EventLog(), "");
  EXPECT_NE(b.EventLog().find("EventWriter - from b"), std::string::npos);

  // The other engine goes on unharmed after one is destroyed.
  DataManager* managerOfB = DataManager::Find(*b.engine);
  a.engine.reset();
  EXPECT_EQ(DataManager::Find(*b.engine), managerOfB);
  EXPECT_EQ(DataManager::Instance(*b.engine), managerOfB);
  b.Record().Money = 201;
  FileManager::SaveData(*b.engine);
  Logger::Log(*b.writer, "still b");
  EXPECT_EQ(b.Saved()["Money"], 201);
  EXPECT_NE(b.EventLog().find("EventWriter - still b"), std::string::npos);
  EXPECT_EQ(b.engine->GetLog().Count(LogLevel::Error), 0u);

  // A new engine on the first folder starts from that folder's save, with nothing of either
  // earlier engine in memory.
  a.engine = std::make_unique<platform::Engine>(
      platform::EngineOptions{.dataFolder = a.folder.Path(), .echoLog = false, .randomSeed = 7});
  EXPECT_EQ(GameData::Find(*a.engine), nullptr);
  EXPECT_EQ(DataManager::Find(*a.engine), nullptr);
  EXPECT_TRUE(Logger::IsActivated(*a.engine));
  EXPECT_EQ(DataManager::Instance(*a.engine)->Object().Name(), "DataManager");
  EXPECT_EQ(GameData::Instance(*a.engine).Money, 100);
  EXPECT_EQ(b.Record().Money, 201);
}

}  // namespace
