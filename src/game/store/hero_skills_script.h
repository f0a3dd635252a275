// HeroSkillsScript: the hero page's skills tab (mop, sponge and trash bin capacity).
#pragma once

#include <vector>

#include "game/core/game_data.h"
#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class BuyPower;

// The skills catalogue and its cards; entry i belongs to card i and to the record's Skills[i].
class HeroSkillsScript : public platform::Component {
 public:
  std::vector<HeroSkills> Skills_Data;
  std::vector<platform::Ref<BuyPower>> Skills;

  // Brings the catalogue in line with the saved list, then shows the cards.
  void Init();
  void UpdateSkillsStatuses();

  static void Describe(platform::ClassBuilder<HeroSkillsScript>& b);
};
