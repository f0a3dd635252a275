#include "game/persistence/data_manager.h"

#include <string>

#include "game/core/game_data.h"
#include "game/persistence/file_manager.h"
#include "game/persistence/progress_keys.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {

// The result flow marks a job completed just before the save that pays it and leaves it. A game
// killed between the two comes back still in that job, marked but unpaid: the mark is taken
// back, and the job's stored done task completes and pays it once more when it resumes.
void TakeBackUnpaidCompletion(platform::Engine& engine) {
  const GameData& data = GameData::Instance(engine);
  if (!data.InMission) return;
  const std::string key = JobCompletedKey(data.MissionIndex, EnumName(data.CurrentMode));
  if (PrefInt(engine, key, 0) != 1) return;
  engine.GetLog().Warning("The job under " + key +
                          " was marked completed but its pay was never saved; it completes again");
  DeletePref(engine, key);
}

}  // namespace

void DataManager::Awake() {
  if (!RegisterSingleton()) return;
  InitializeGame();
}

void DataManager::InitializeGame() {
  GameData::StartNew(GetEngine());
  FileManager::LoadData(GetEngine());
  TakeBackUnpaidCompletion(GetEngine());
}

void DataManager::SaveGameData() {
  FileManager::SaveData(GetEngine());
}

void DataManager::ClearGameData() {
  FileManager::ClearData(GetEngine());
  GameData::StartNew(GetEngine());
  FileManager::LoadData(GetEngine());
}

void DataManager::Describe(platform::ClassBuilder<DataManager>& b) {
  b.Method("SaveGameData", &DataManager::SaveGameData)
      .Method("ClearGameData", &DataManager::ClearGameData);
}
