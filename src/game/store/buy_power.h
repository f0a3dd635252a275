// BuyPower: one card of the hero page's skills or fame tab, bought with stars.
#pragma once

#include <vector>

#include "game/core/game_data.h"
#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// One skill or fame entry: shows its price, the level it needs and whether it is bought, and
// buys its bonus into the game record.
class BuyPower : public platform::Component {
 public:
  // Set by the scene.
  bool isSkills = false;
  bool isFame = false;
  HeroPowers power = HeroPowers::MopPower;
  platform::Ref<platform::Text> starsTxt;
  platform::Ref<platform::Text> RequireText;
  platform::Ref<platform::Button> unlockBtn;
  platform::Ref<platform::SceneObject> lockObj;
  platform::Ref<platform::SceneObject> unlockObj;

  // Set by Init from the tab's catalogue.
  int index = 0;
  bool isUnlocked = false;
  int price = 0;
  int PowerToGive = 0;
  int requiredGameLevel = 0;

  void Start() override;  // the buy button's listener; reports a card of the wrong kind

  // Takes catalogue entry _index and shows it: bought, buyable, or waiting for its level.
  // _power is the bonus value, not the kind.
  void Init(bool _isUnlocked, int _price, int _power, int _index, int _requiredLvl);
  // Takes the price in stars and grants the bonus, saved at once. Refused, with nothing taken,
  // for a card that was never set up, is already bought, has no saved entry, needs a higher
  // level, does not belong to its tab, or would not raise the bonus already held; too few
  // stars show the hero page's notice.
  void Buy();

  // Whether power is one of the kinds of the card's tab (skills: mop, sponge, trash bin; fame:
  // hero speed, mission money, mission stars).
  bool KindFitsTab() const;

  // Sets up cards[i] from catalogue entry i; a card without an entry is hidden.
  static void ShowCards(const std::vector<HeroSkills>& catalogue,
                        const std::vector<platform::Ref<BuyPower>>& cards);

  static void Describe(platform::ClassBuilder<BuyPower>& b);

 private:
  // The bonus already held of this card's kind covers what it gives.
  bool Covered(const GameData& data) const;
  void ShowBought();
  // The tools and the player take the new bonus at once.
  void ApplyBonus();

  bool initialised_ = false;
};
