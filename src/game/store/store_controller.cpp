#include "game/store/store_controller.h"

#include <string>

#include "game/ads/ads_calling_manager.h"
#include "game/app/sound_manager.h"
#include "game/core/game_data.h"
#include "game/persistence/file_manager.h"
#include "game/scene/game_manager.h"
#include "game/store/hero_handler_script.h"
#include "game/store/store_handler_script.h"
#include "game/store/store_tools_script.h"
#include "game/ui/ui_manager.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

constexpr float kPanelTweenSeconds = 0.25f;
constexpr float kNoticeSeconds = 1.0f;
constexpr int kCashVideoReward = 100;
constexpr int kStarVideoReward = 10;

// The sound manager's clip chosen by member, when there is a sound manager.
void PlaySound(platform::Engine& engine, const platform::AudioClip* SoundManager::*clip) {
  if (SoundManager* sound = SoundManager::Find(engine)) sound->PlaySfx(sound->*clip);
}

void SetActive(const platform::Ref<platform::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void StoreController::Start() {
  if (StoreBtn) StoreBtn->onClick.Connect(*this, [this] { EnableStore(false); });
  if (HeroBtn) HeroBtn->onClick.Connect(*this, [this] { EnableHero(); });
  if (BankBtn) BankBtn->onClick.Connect(*this, [this] { EnableBank(false, false); });

  // The level bonuses the player has reached; once set, a flag stays set.
  GameData& data = GameData::Instance(GetEngine());
  if (data.GameLevel >= data.MissionTrashlvl) data.MissionTrash = true;
  if (data.GameLevel >= data.MissionBodieslvl) data.MissionBodies = true;
  if (data.GameLevel >= data.MissionStainlvl) data.MissionStain = true;

  // A washer bought just before the game stopped has its tool at the next start, store opened
  // or not.
  if (RepairWasherUnlock(GetEngine())) {
    if (GameManager* game = GameManager::Find(GetEngine())) game->CheckToolsStatus();
  }
}

void StoreController::OpenComputer() {
  UpdateCurrency();
  UpdateGameLevel();
  PlaySound(GetEngine(), &SoundManager::computerOnOff);
  ShowComputerPanel(true);
  EnableStore(true);
}

void StoreController::CloseComputer() {
  PlaySound(GetEngine(), &SoundManager::computerOnOff);
  if (!ComputerPanel) {  // nothing to animate: what follows the close must still happen
    OnComputerClosed();
    return;
  }
  platform::Ref<StoreController> self(this);
  platform::Engine& engine = GetEngine();
  engine.Tweens().Kill(*ComputerPanel);
  engine.Tweens().ScaleY(*ComputerPanel, 0.0f, kPanelTweenSeconds).OnComplete([self] {
    if (self) self->OnComputerClosed();
  });
}

// The computer is shut: the tutorial's computer step (once per save), the scene set-up left out
// at the run's first scene start (once per run), and the banner back.
void StoreController::OnComputerClosed() {
  platform::Engine& engine = GetEngine();
  SetActive(ComputerPanel, false);

  GameData& data = GameData::Instance(engine);
  GameManager* game = GameManager::Find(engine);
  bool movedOn = false;  // the computer step started the next safe-house mission
  if (!data.CheckComputer && data.CleanDirtyTools) {
    data.CheckComputer = true;
    FileManager::SaveData(engine);
    if (game != nullptr) SetActive(game->computerArrow, false);
    if (UIManager* ui = UIManager::Find(engine); ui != nullptr && ui->blackBg) {
      platform::Ref<UIManager> uiRef(ui);
      ui->CloseBlackBg(*ui->blackBg, [uiRef] {
        if (!uiRef) return;
        SetActive(uiRef->StoreBtn, true);
        if (uiRef->ToolsButton) {
          if (auto* button = uiRef->ToolsButton->GetComponent<platform::Button>()) {
            button->SetInteractable(true);
          }
        }
      });
    }
    if (game != nullptr) {
      game->ToNextMission();
      movedOn = true;
    }
  }

  GameManagerRunState& run = GameManager::RunState(engine);
  if (!run.startStore_Show) {
    Ads_Calling_Manager::ShowInterstitial(engine);
    run.startStore_Show = true;
    // The deferred scene set-up. When the computer step has just started the next safe-house
    // mission, only the truck is left to set up: Init would start that mission a second time.
    if (game != nullptr) {
      if (movedOn) {
        game->SetVehicle();
      } else {
        game->Init();
      }
    }
  }
  Ads_Calling_Manager::ShowBanner2(engine);
}

// Shows the computer panel at full size; animated, its height grows from 0 over a quarter second
// and the bottom banner goes once it is open.
void StoreController::ShowComputerPanel(bool animate) {
  if (!ComputerPanel) return;
  platform::SceneObject& panel = *ComputerPanel;
  platform::Engine& engine = GetEngine();
  engine.Tweens().Kill(panel);  // a close still running would shut the panel again
  panel.SetLocalScale({1.0f, 1.0f, 1.0f});
  panel.SetActive(true);
  if (!animate) return;
  panel.SetLocalScale({1.0f, 0.0f, 1.0f});
  engine.Tweens().ScaleY(panel, 1.0f, kPanelTweenSeconds).OnComplete([&engine] {
    Ads_Calling_Manager::HideBanner2(engine);
  });
}

void StoreController::EnableStore(bool playsound) {
  PlaySound(GetEngine(), playsound ? &SoundManager::computerOnOff : &SoundManager::click);
  DisableAllPanels();
  if (StorePanel) {
    StorePanel->Object().SetActive(true);
    StorePanel->Init();
  }
}

void StoreController::EnableHero() {
  PlaySound(GetEngine(), &SoundManager::click);
  DisableAllPanels();
  if (HeroPanel) {
    HeroPanel->Object().SetActive(true);
    HeroPanel->EnableSkills();
  }
}

// With playsound the computer opens straight on the bank page (at once when onStart, without the
// animation and without touching the banner).
void StoreController::EnableBank(bool playsound, bool onStart) {
  UpdateCurrency();
  UpdateGameLevel();
  if (playsound) {
    PlaySound(GetEngine(), &SoundManager::computerOnOff);
    ShowComputerPanel(!onStart);
  } else {
    PlaySound(GetEngine(), &SoundManager::click);
  }
  DisableAllPanels();
  SetActive(BankPanel, true);
}

void StoreController::DisableAllPanels() {
  if (StorePanel) StorePanel->Object().SetActive(false);
  if (HeroPanel) HeroPanel->Object().SetActive(false);
  SetActive(BankPanel, false);
}

void StoreController::UpdateCurrency() {
  const GameData& data = GameData::Instance(GetEngine());
  if (MoneyTxt) MoneyTxt->text = std::to_string(data.Money);
  if (StarTxt) StarTxt->text = std::to_string(data.Stars);
}

void StoreController::UpdateGameLevel(int) {
  const GameData& data = GameData::Instance(GetEngine());
  if (GameLevelFiller)
    GameLevelFiller->SetFillAmount(static_cast<float>(data.CurrentProgress) / 10);
  if (GameLevelTxt) GameLevelTxt->text = "LEVEL " + std::to_string(data.GameLevel);
}

// Each notice hides 1 s after its own call, so a second one inside that second is cut short by
// the first one's hide.
void StoreController::EnableStore_NoCash() {
  SetActive(NoCashObj_Store, true);
  Invoke([this] { DisableStore_NoCash(); }, kNoticeSeconds);
}

void StoreController::DisableStore_NoCash() {
  SetActive(NoCashObj_Store, false);
}

void StoreController::EnableHero_NoStar() {
  SetActive(NoStarObj_Hero, true);
  Invoke([this] { DisableHero_NoStar(); }, kNoticeSeconds);
}

void StoreController::DisableHero_NoStar() {
  SetActive(NoStarObj_Hero, false);
}

void StoreController::WatchVideoForCash() {
  PlaySound(GetEngine(), &SoundManager::click);
  Ads_Calling_Manager::ShowRewardedVideo(GetEngine(), "CashReward");
}

void StoreController::WatchVideoForStars() {
  PlaySound(GetEngine(), &SoundManager::click);
  Ads_Calling_Manager::ShowRewardedVideo(GetEngine(), "StarReward");
}

void StoreController::CashReward() {
  Credit(kCashVideoReward, 0);
  GetLog().Info("cash reward given");
}

void StoreController::StarReward() {
  Credit(0, kStarVideoReward);
  GetLog().Info("star reward given");
}

void StoreController::AddCash(int val) {
  Credit(val, 0);
  GetLog().Info("cash added " + std::to_string(val));
}

void StoreController::AddStars(int val) {
  Credit(0, val);
  GetLog().Info("stars added " + std::to_string(val));
}

// Adds to the record, saves at once and refreshes the top bar and the computer's figures.
void StoreController::Credit(int money, int stars) {
  platform::Engine& engine = GetEngine();
  GameData& data = GameData::Instance(engine);
  data.Money += money;
  data.Stars += stars;
  FileManager::SaveData(engine);
  if (GameManager* game = GameManager::Find(engine)) game->UpdateCurrency();
  UpdateCurrency();
}

void StoreController::Describe(platform::ClassBuilder<StoreController>& b) {
  b.Field("ComputerPanel", &StoreController::ComputerPanel)
      .Field("MoneyTxt", &StoreController::MoneyTxt)
      .Field("StarTxt", &StoreController::StarTxt)
      .Field("GameLevelTxt", &StoreController::GameLevelTxt)
      .Field("GameLevelFiller", &StoreController::GameLevelFiller)
      .Field("StoreBtn", &StoreController::StoreBtn)
      .Field("HeroBtn", &StoreController::HeroBtn)
      .Field("BankBtn", &StoreController::BankBtn)
      .Field("StorePanel", &StoreController::StorePanel)
      .Field("NoCashObj_Store", &StoreController::NoCashObj_Store)
      .Field("HeroPanel", &StoreController::HeroPanel)
      .Field("NoStarObj_Hero", &StoreController::NoStarObj_Hero)
      .Field("BankPanel", &StoreController::BankPanel)
      .Method("OpenComputer", &StoreController::OpenComputer)
      .Method("CloseComputer", &StoreController::CloseComputer)
      .Method("EnableStore", &StoreController::EnableStore)
      .Method("EnableHero", &StoreController::EnableHero)
      .Method("DisableAllPanels", &StoreController::DisableAllPanels)
      .Method("UpdateCurrency", &StoreController::UpdateCurrency)
      .Method("UpdateGameLevel", &StoreController::UpdateGameLevel)
      .Method("EnableStore_NoCash", &StoreController::EnableStore_NoCash)
      .Method("DisableStore_NoCash", &StoreController::DisableStore_NoCash)
      .Method("EnableHero_NoStar", &StoreController::EnableHero_NoStar)
      .Method("DisableHero_NoStar", &StoreController::DisableHero_NoStar)
      .Method("WatchVideoForCash", &StoreController::WatchVideoForCash)
      .Method("WatchVideoForStars", &StoreController::WatchVideoForStars)
      .Method("CashReward", &StoreController::CashReward)
      .Method("StarReward", &StoreController::StarReward)
      .Method("AddCash", &StoreController::AddCash)
      .Method("AddStars", &StoreController::AddStars);
}
