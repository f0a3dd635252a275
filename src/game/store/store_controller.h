// StoreController: the safe house's computer — its panel with the store, hero and bank pages,
// the money, stars and level shown on it, the bank's video rewards, and the computer step of the
// safe-house tutorial.
#pragma once

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class HeroHandlerScript;
class StoreHandlerScript;

// Reached as GameManager::_Store.
class StoreController : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> ComputerPanel;
  platform::Ref<platform::Text> MoneyTxt;
  platform::Ref<platform::Text> StarTxt;
  platform::Ref<platform::Text> GameLevelTxt;
  platform::Ref<platform::Image> GameLevelFiller;
  platform::Ref<platform::Button> StoreBtn;
  platform::Ref<platform::Button> HeroBtn;
  platform::Ref<platform::Button> BankBtn;
  platform::Ref<StoreHandlerScript> StorePanel;
  platform::Ref<platform::SceneObject> NoCashObj_Store;
  platform::Ref<HeroHandlerScript> HeroPanel;
  platform::Ref<platform::SceneObject> NoStarObj_Hero;
  platform::Ref<platform::SceneObject> BankPanel;

  void Start() override;  // tab listeners, mission bonus flags, the washer tool's mark

  void OpenComputer();
  void CloseComputer();
  void EnableStore(bool playsound);
  void EnableHero();
  void EnableBank(bool playsound, bool onStart);
  void DisableAllPanels();
  void UpdateCurrency();
  void UpdateGameLevel(int val = 0);
  void EnableStore_NoCash();
  void DisableStore_NoCash();
  void EnableHero_NoStar();
  void DisableHero_NoStar();
  void WatchVideoForCash();
  void WatchVideoForStars();
  void CashReward();
  void StarReward();
  void AddCash(int val);
  void AddStars(int val);

  static void Describe(platform::ClassBuilder<StoreController>& b);

 private:
  void ShowComputerPanel(bool animate);
  void OnComputerClosed();
  void Credit(int money, int stars);
};
