// GameWorld: a fresh engine per test on a new temporary data folder. The game keeps its state
// (live record, save file binding, event log switch, singletons) in the engine, so a new engine
// is a new start and nothing needs resetting.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "common/temp_folder.h"
#include "game/analytics/logger.h"
#include "game/core/game_data.h"
#include "game/persistence/data_manager.h"
#include "game/persistence/file_manager.h"
#include "platform/engine.h"
#include "platform/io/files.h"
#include "platform/io/json.h"
#include "platform/io/sha256.h"
#include "platform/log.h"

namespace crewtest {

// The digest as the save file's own record implies it.
inline std::string DigestOfFile(const platform::Json& file) {
  GameData record;
  ReadJson(file, record);
  GameData digest(record.Money, record.Stars, record.GameLevel, record.Mops);
  return platform::Sha256Hex(platform::DumpPretty(ToJson(digest)));
}

// A test with its own data folder and engine; Launch() starts the game (again) on that folder.
class GameWorld : public ::testing::Test {
 protected:
  GameWorld() { NewEngine(); }

  // A new engine on the same data folder, with nothing carried over: a restart of the app.
  void NewEngine() {
    engine.reset();
    engine = std::make_unique<platform::Engine>(
        platform::EngineOptions{.dataFolder = folder.Path(), .echoLog = false, .randomSeed = 7});
  }
  // Restarts the app and creates the data manager, which loads the save file.
  DataManager& Launch() {
    NewEngine();
    return engine->CreateObject("DataManager").AddComponent<DataManager>();
  }

  // A first launch, then some progress saved.
  void PlayAndSave() {
    Launch();
    Record().Money = 250;
    Record().Stars = 12;
    Record().GameLevel = 4;
    Record().Mops.push_back({true, true, 0, 5});
    Record().Mops.push_back({false, true, 0, 8});
    Record().Sponges.push_back({true, true, 0, 3});
    Record().MissionTasks.push_back({TaskType::RemoveStain, "Stains", 10, 4});
    FileManager::SaveData(*engine);
  }
  bool Warned() const {
    return engine->GetLog().Contains("Save file modification detected, Resetting your progress !",
                                     platform::LogLevel::Warning);
  }
  // The live record and the file both hold a new game.
  void ExpectNewGame() {
    EXPECT_EQ(Record().Money, 0);
    EXPECT_EQ(Record().GameLevel, 1);
    EXPECT_TRUE(Record().Mops.empty());
    platform::Json onDisk = SavedJson();
    onDisk["hashData"] = "";
    EXPECT_EQ(onDisk, ToJson(GameData()));
    EXPECT_EQ(SavedJson()["hashData"], Record().hashData);
  }

  platform::Log& Log() { return engine->GetLog(); }
  GameData& Record() { return GameData::Instance(*engine); }
  std::string SavePath() const { return folder / "GameDataFile.json"; }
  std::string KeptPath() const { return folder / "GameDataFile.json.corrupt"; }
  std::optional<std::string> SavedText() const { return platform::ReadAllText(SavePath()); }
  platform::Json SavedJson() const {
    const auto text = SavedText();
    auto json = text ? platform::ParseJson(*text) : std::nullopt;
    return json ? *json : platform::Json();
  }
  void WriteSave(const std::string& bytes) const {
    ASSERT_TRUE(platform::WriteFilePlainFsync(SavePath(), bytes));
  }
  void WriteSave(const platform::Json& json) const { WriteSave(platform::DumpPretty(json)); }

  TempFolder folder;
  std::unique_ptr<platform::Engine> engine;
};

}  // namespace crewtest
