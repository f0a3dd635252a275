// GameWorld: a fresh engine per test on a new temporary data folder, with the game's
// process-wide state (live record, save file binding, event log) reset around each test.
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

namespace crewtest {

// Forgets everything the game keeps outside an engine.
inline void ResetGameStatics() {
  GameData::ResetInstanceForTests();
  FileManager::ResetForTests();
  Logger::ResetForTests();
}

class GameWorld : public ::testing::Test {
 protected:
  GameWorld() {
    ResetGameStatics();
    NewEngine();
  }
  ~GameWorld() override {
    engine.reset();
    ResetGameStatics();
  }

  // A new engine on the same data folder, with nothing carried over: a restart of the app.
  void NewEngine() {
    engine.reset();
    ResetGameStatics();
    engine = std::make_unique<platform::Engine>(
        platform::EngineOptions{.dataFolder = folder.Path(), .echoLog = false, .randomSeed = 7});
  }
  // Restarts the app and creates the data manager, which loads the save file.
  DataManager& Launch() {
    NewEngine();
    return engine->CreateObject("DataManager").AddComponent<DataManager>();
  }

  platform::Log& Log() { return engine->GetLog(); }
  GameData& Record() { return *GameData::Instance; }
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
