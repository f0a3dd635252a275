// GameDataHandler: reconciles a store or hero catalogue with its stored list in the game record.
#pragma once

#include <vector>

#include "game/core/game_data.h"
#include "platform/fwd.h"

// Holds only its engine; a panel makes one for each call. Entry i of a stored list belongs to
// catalogue entry i. Every call saves the engine's game record.
class GameDataHandler {
 public:
  explicit GameDataHandler(platform::Engine& engine) : engine_(engine) {}

  // Products carry isUnlocked, inUse and Power; prices stay with the catalogue (stored entries
  // keep price 0). An empty stored list is seeded from the catalogue. Otherwise the catalogue
  // entries that have a stored entry take its state, catalogue entries beyond the stored list
  // are appended to it from their starting state, and stored entries beyond the catalogue are
  // kept as they are. Returns Products.
  std::vector<StoreProduct>& Check_GameData(std::vector<StoreProduct>& Products,
                                            SharedList<StoreProduct>& GameDataProducts);
  // The same for hero skills and fame levels, with isUnlocked as the only state. Returns Skills.
  std::vector<HeroSkills>& Check_HeroData(std::vector<HeroSkills>& Skills,
                                          SharedList<SkillsStats>& GameDataSkills);

 private:
  platform::Engine& engine_;
};
