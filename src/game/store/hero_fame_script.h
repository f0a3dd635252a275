// HeroFameScript: the hero page's fame tab (walking speed, mission money and mission stars).
#pragma once

#include <vector>

#include "game/core/game_data.h"
#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class BuyPower;

// The fame catalogue and its cards; entry i belongs to card i and to the record's Fame[i].
class HeroFameScript : public platform::Component {
 public:
  std::vector<HeroSkills> Fame_Data;
  std::vector<platform::Ref<BuyPower>> Fame;

  // Brings the catalogue in line with the saved list, then shows the cards.
  void Init();
  void UpdateFameStatuses();

  static void Describe(platform::ClassBuilder<HeroFameScript>& b);
};
