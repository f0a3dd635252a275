#include "game/persistence/data_manager.h"

#include "game/core/game_data.h"
#include "game/persistence/file_manager.h"
#include "platform/content/registry.h"

void DataManager::Awake() {
  if (!RegisterSingleton()) return;
  InitializeGame();
}

void DataManager::InitializeGame() {
  GameData::StartNew(GetEngine());
  FileManager::LoadData(GetEngine());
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
