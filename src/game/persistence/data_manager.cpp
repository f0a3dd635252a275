#include "game/persistence/data_manager.h"

#include <memory>

#include "game/analytics/logger.h"
#include "game/core/game_data.h"
#include "game/persistence/file_manager.h"
#include "platform/content/registry.h"
#include "platform/io/files.h"

void DataManager::Awake() {
  if (!RegisterSingleton()) return;
  std::string folder = GetEngine().DataFolder();
  if (folder.empty()) folder = platform::ResolveDataFolder("");
  FileManager::Use(folder, &GetLog());
  Logger::SetFolder(folder);
  bound_ = true;
  InitializeGame();
}

void DataManager::OnDestroy() {
  if (bound_) FileManager::ReleaseLog(&GetLog());
}

void DataManager::InitializeGame() {
  GameData::Instance = std::make_shared<GameData>();
  FileManager::LoadData();
}

void DataManager::SaveGameData() {
  FileManager::SaveData();
}

void DataManager::ClearGameData() {
  GameData::Instance = nullptr;
  FileManager::ClearData();
  GameData::Instance = std::make_shared<GameData>();
  FileManager::LoadData();
}

void DataManager::Describe(platform::ClassBuilder<DataManager>& b) {
  b.Method("SaveGameData", &DataManager::SaveGameData)
      .Method("ClearGameData", &DataManager::ClearGameData);
}
