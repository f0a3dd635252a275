/*
 * Sells hero bonuses for stars and writes them to the game record. ShowCards pairs cards with
 * catalogue entries by position and calls Init, which copies the entry and decides what the card
 * shows; Buy works from those copies, so Init must have run. A purchase changes the record and
 * saves it, then updates the card, the live tools and the currency displays. Each kind has one
 * number in the record, which a purchase replaces and does not add to, so a weaker card is refused
 * once a stronger one is owned.
 */
#include "game/store/buy_power.h"

#include <string>

#include "game/cleaning/mop_script.h"
#include "game/cleaning/sponge_script.h"
#include "game/cleaning/trash_controller.h"
#include "game/persistence/file_manager.h"
#include "game/scene/game_manager.h"
#include "game/store/store_controller.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

// The record's bonus field that a kind writes; null for a value that names no kind.
int* BonusField(GameData& data, HeroPowers power) {
  // There is no default case, so compilers that check enum switches can point out a kind added
  // later; until it is handled, it yields null.
  switch (power) {
    case HeroPowers::MopPower:
      return &data.ExtraMopPower;
    case HeroPowers::SpongePower:
      return &data.ExtraSpongePower;
    case HeroPowers::TrashBinCapacity:
      return &data.ExtraTrashCapacity;
    case HeroPowers::HeroSpeed:
      return &data.ExtraHeroSpeed;
    case HeroPowers::MissionMoney:
      return &data.ExtraMissionMoney;
    case HeroPowers::MissionStar:
      return &data.ExtraMissionStars;
  }
  return nullptr;
}

// The cast only lets const callers share the switch above, which takes an address and writes
// nothing; the result is const again.
const int* BonusField(const GameData& data, HeroPowers power) {
  return BonusField(const_cast<GameData&>(data), power);
}

// Together with IsFameKind this splits the six kinds of BonusField into two groups without
// overlap.
bool IsSkillKind(HeroPowers power) {
  return power == HeroPowers::MopPower || power == HeroPowers::SpongePower ||
         power == HeroPowers::TrashBinCapacity;
}

bool IsFameKind(HeroPowers power) {
  return power == HeroPowers::HeroSpeed || power == HeroPowers::MissionMoney ||
         power == HeroPowers::MissionStar;
}

// For components, which are switched through the object they sit on. A reference to a scene object
// picks the plain overload below.
template <class T>
void SetActive(const platform::Ref<T>& ref, bool active) {
  if (ref) ref->Object().SetActive(active);
}

void SetActive(const platform::Ref<platform::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void BuyPower::Start() {
  if (unlockBtn) unlockBtn->onClick.Connect(*this, [this] { Buy(); });
  // Only reported here; the refusal itself is in Buy, which repeats the check.
  if (!KindFitsTab()) {
    GetLog().Error("Hero card " + Object().Name() + ": its bonus " + EnumName(power) +
                   " does not belong to its tab; it cannot be bought");
  }
}

bool BuyPower::KindFitsTab() const {
  if (isSkills) return IsSkillKind(power);  // a card marked for both tabs counts as skills
  if (isFame) return IsFameKind(power);
  return false;
}

// With ExtraMopPower at 20, a mop card giving 10 or 20 is covered and one giving 30 is not. A kind
// without a field is not covered, so Buy must reject it through KindFitsTab before writing the
// bonus.
bool BuyPower::Covered(const GameData& data) const {
  const int* bonus = BonusField(data, power);
  return bonus != nullptr && *bonus >= PowerToGive;
}

void BuyPower::Init(bool _isUnlocked, int _price, int _power, int _index, int _requiredLvl) {
  price = _price;
  index = _index;
  isUnlocked = _isUnlocked;
  requiredGameLevel = _requiredLvl;
  PowerToGive = _power;
  // Buy refuses until this is set, because the default price, level and index of 0 could get
  // through several of its checks.
  initialised_ = true;
  if (starsTxt) starsTxt->text = std::to_string(price);
  if (RequireText) RequireText->text = "Required Level: " + std::to_string(requiredGameLevel);

  if (isUnlocked) {
    ShowBought();
    return;
  }
  SetActive(unlockObj, false);
  const GameData& data = GameData::Instance(GetEngine());
  const bool reached = data.GameLevel >= requiredGameLevel;
  // A card whose bonus is already matched by a stronger one bought before would take stars for
  // nothing: it says so instead of offering itself.
  const bool covered = reached && Covered(data);
  if (covered && RequireText) RequireText->text = "Surpassed";
  // Text and button are never shown together. With a required level of 5, level 3 shows the
  // requirement, level 5 shows the button, and a covered card shows the replaced text.
  SetActive(RequireText, !reached || covered);
  SetActive(unlockBtn, reached && !covered);
}

void BuyPower::Buy() {
  platform::Engine& engine = GetEngine();
  platform::Log& log = GetLog();
  GameData& data = GameData::Instance(engine);
  // Skills win when both flags are set, as in KindFitsTab; the two must agree, or the saved entry
  // and the bonus would come from different tabs.
  SharedList<SkillsStats>* saved = isSkills ? &data.Skills : isFame ? &data.Fame : nullptr;
  if (!initialised_) {
    log.Error("Hero card " + Object().Name() + " has no catalogue entry: nothing to buy");
    return;
  }
  if (saved == nullptr || !KindFitsTab()) {
    log.Error("Hero card " + Object().Name() + " does not belong to its tab: nothing bought");
    return;
  }
  // The saved list may be shorter than the catalogue: with six saved entries, index 6 is refused.
  if (index < 0 || static_cast<std::size_t>(index) >= saved->size()) {
    log.Warning("Cannot unlock this, the saved list has no entry " + std::to_string(index));
    return;
  }
  // The card's copy may be older than the record, so either flag is enough to prevent a second
  // charge.
  if (isUnlocked || (*saved)[index].isUnlocked) {
    log.Info("This bonus is already bought");
    return;
  }
  // A price of -5 would pass the star check below, and the subtraction would add 5 stars.
  if (price < 0) {
    log.Error("Hero card " + Object().Name() + " has a negative price: nothing bought");
    return;
  }
  if (data.GameLevel < requiredGameLevel) {
    log.Warning("Cannot unlock this yet: level " + std::to_string(requiredGameLevel) + " needed");
    return;
  }
  // Init hides the button of a covered card, but another card bought since then may have raised
  // the bonus.
  if (Covered(data)) {
    log.Info("A bonus as strong is already owned");
    return;
  }
  GameManager* game = GameManager::Find(engine);
  // Having exactly the price is enough: 50 stars buy a card of 50 and leave 0.
  if (data.Stars < price) {
    log.Info("Cannot unlock this, show bank panel");
    if (game != nullptr && game->_Store) game->_Store->EnableHero_NoStar();
    return;
  }

  // One change of the record, one save: the stars, the saved entry and the bonus together.
  data.Stars -= price;
  (*saved)[index].isUnlocked = true;
  *BonusField(data, power) = PowerToGive;
  isUnlocked = true;
  FileManager::SaveData(engine);

  ShowBought();
  ApplyBonus();
  if (game != nullptr) {
    game->UpdateCurrency();
    if (game->_Store) game->_Store->UpdateCurrency();
  }
}

void BuyPower::ShowBought() {
  SetActive(lockObj, false);
  SetActive(unlockBtn, false);
  SetActive(unlockObj, true);
}

// Runs after the record holds the new bonus, since none of these calls passes the value along.
void BuyPower::ApplyBonus() {
  GameManager* game = GameManager::Find(GetEngine());
  if (game == nullptr) return;
  switch (power) {
    case HeroPowers::MopPower:
      if (game->MopController) game->MopController->SetPower();
      break;
    case HeroPowers::SpongePower:
      if (game->SpongController) game->SpongController->SetPower();
      break;
    case HeroPowers::TrashBinCapacity:
      if (game->TrashController_) game->TrashController_->SetPower();
      break;
    case HeroPowers::HeroSpeed:
      game->ApplyHeroSpeed();
      break;
    case HeroPowers::MissionMoney:
    case HeroPowers::MissionStar:
      break;  // the next mission's payout reads them
  }
}

void BuyPower::ShowCards(const std::vector<HeroSkills>& catalogue,
                         const std::vector<platform::Ref<BuyPower>>& cards) {
  // Cards must be in catalogue order. A null card still uses up its position, so with a null at 1,
  // card 2 still gets entry 2.
  for (std::size_t i = 0; i < cards.size(); ++i) {
    BuyPower* card = cards[i].Get();
    if (card == nullptr) continue;
    if (i >= catalogue.size()) {
      card->GetLog().Warning("Hero card " + card->Object().Name() +
                             " has no catalogue entry: hidden");
      card->Object().SetActive(false);
      continue;
    }
    const HeroSkills& entry = catalogue[i];
    // The position also becomes the index into the saved list, which therefore has to follow the
    // catalogue's order.
    card->Init(entry.isUnlocked, entry.price, entry.PowerToGive, static_cast<int>(i),
               entry.RequiredLevel);
  }
}

// The values that Init fills, such as price and index, are not listed, as they come from the
// catalogue.
void BuyPower::Describe(platform::ClassBuilder<BuyPower>& b) {
  b.Field("isSkills", &BuyPower::isSkills)
      .Field("isFame", &BuyPower::isFame)
      .Field("power", &BuyPower::power)
      .Field("starsTxt", &BuyPower::starsTxt)
      .Field("RequireText", &BuyPower::RequireText)
      .Field("unlockBtn", &BuyPower::unlockBtn)
      .Field("lockObj", &BuyPower::lockObj)
      .Field("unlockObj", &BuyPower::unlockObj)
      .Method("Buy", &BuyPower::Buy);
}
