/*
 * Merges stored unlock state into a catalogue by index, extends the stored list where the
 * catalogue is longer, then saves the game record.
 */
#include "game/persistence/game_data_handler.h"

#include <algorithm>

#include "game/persistence/file_manager.h"

std::vector<StoreProduct>& GameDataHandler::Check_GameData(
    std::vector<StoreProduct>& Products, SharedList<StoreProduct>& GameDataProducts) {
  // Taken before the second loop grows the stored list: with 5 products and 3 stored entries, 0 to
  // 2 take the stored state, 3 and 4 are appended.
  const std::size_t common = std::min(Products.size(), GameDataProducts.size());
  for (std::size_t i = 0; i < common; ++i) {
    const StoreProduct& stored = GameDataProducts[i];
    Products[i].isUnlocked = stored.isUnlocked;
    Products[i].inUse = stored.inUse;
    Products[i].Power = stored.Power;
  }
  for (std::size_t i = common; i < Products.size(); ++i) {
    StoreProduct seeded;
    seeded.isUnlocked = Products[i].isUnlocked;
    seeded.inUse = Products[i].inUse;
    seeded.Power = Products[i].Power;
    GameDataProducts.push_back(seeded);
  }
  FileManager::SaveData(engine_);
  return Products;
}

std::vector<HeroSkills>& GameDataHandler::Check_HeroData(std::vector<HeroSkills>& Skills,
                                                         SharedList<SkillsStats>& GameDataSkills) {
  const std::size_t common = std::min(Skills.size(), GameDataSkills.size());
  // The stored flag wins both ways: a skill the catalogue starts unlocked is locked again if its
  // entry says so.
  for (std::size_t i = 0; i < common; ++i) Skills[i].isUnlocked = GameDataSkills[i].isUnlocked;
  for (std::size_t i = common; i < Skills.size(); ++i) {
    SkillsStats seeded;
    seeded.isUnlocked = Skills[i].isUnlocked;
    GameDataSkills.push_back(seeded);
  }
  FileManager::SaveData(engine_);
  return Skills;
}
