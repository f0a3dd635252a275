#include "game/ads/ads_calling_manager.h"

#include <array>
#include <string_view>

#include "game/ads/ad_controller_routes.h"
#include "game/minigame/game_manager_fh.h"
#include "game/missions/job_selection.h"
#include "game/scene/game_manager.h"
#include "game/store/store_controller.h"
#include "game/ui/ui_manager.h"
#include "platform/engine.h"
#include "platform/scene/component.h"

namespace {

// The two controllers of one engine, as they registered. The primary ad network's controller
// (GoogleAdMobController) and the mediation controller (Max_AdController) register here when they
// wake; until they do, every request routed to them finds no one and shows nothing.
struct AdControllerSlots {
  platform::Ref<const platform::Component> primaryOwner;
  PrimaryAdRoutes* primary = nullptr;
  platform::Ref<const platform::Component> mediationOwner;
  MediationAdRoutes* mediation = nullptr;
};

PrimaryAdRoutes* Primary(platform::Engine& engine) {
  const AdControllerSlots* slots = engine.FindContext<AdControllerSlots>();
  return slots != nullptr && slots->primaryOwner ? slots->primary : nullptr;
}

MediationAdRoutes* Mediation(platform::Engine& engine) {
  const AdControllerSlots* slots = engine.FindContext<AdControllerSlots>();
  return slots != nullptr && slots->mediationOwner ? slots->mediation : nullptr;
}

// --- reward dispatch ----------------------------------------------------------------------------
// Each grant reaches its target only if it exists now (a key of the other scene, or a scene
// changed while the video played, grants nothing).

StoreController* Store(platform::Engine& engine) {
  GameManager* game = GameManager::Find(engine);
  return game != nullptr ? game->_Store.Get() : nullptr;
}

void SkipCutScene(platform::Engine& engine) {
  if (GameManager* game = GameManager::Find(engine)) game->Skip_CutScene();
}
void DoubleReward(platform::Engine& engine) {
  if (UIManager* ui = UIManager::Find(engine)) ui->DoubleReward();
}
void Revive(platform::Engine& engine) {
  if (UIManager* ui = UIManager::Find(engine)) ui->Revive();
}
void CashReward(platform::Engine& engine) {
  if (StoreController* store = Store(engine)) store->CashReward();
}
void StarReward(platform::Engine& engine) {
  if (StoreController* store = Store(engine)) store->StarReward();
}
void UnlockMode(platform::Engine& engine) {
  UIManager* ui = UIManager::Find(engine);
  if (JobSelection* board = ui != nullptr ? ui->MissionModeSelectionPanel.Get() : nullptr) {
    board->Unlock_Mode();
  }
}
// The evidence hunt's controller, when its scene is the one loaded (no error when it is not).
void MinigameHint(platform::Engine& engine) {
  if (GameManagerFH* hunt = GameManagerFH::Find(engine)) hunt->GetHint();
}
void MinigameDoubleReward(platform::Engine& engine) {
  if (GameManagerFH* hunt = GameManagerFH::Find(engine)) hunt->DoubleReward();
}
void CleanStains(platform::Engine& engine) {
  if (UIManager* ui = UIManager::Find(engine)) ui->RewardCleanStains();
}
// The skip-ads offer's video pauses the timed interstitials for a minute.
void StopAds(platform::Engine& engine) {
  if (UIManager* ui = UIManager::Find(engine)) ui->StopAdsForSometime();
}

struct RewardRow {
  std::string_view key;
  void (*grant)(platform::Engine&);
};

// Compared in this order, by exact, case-sensitive text; the first match decides.
constexpr std::array<RewardRow, 10> kRewards{{
    {"SkipCutScene", &SkipCutScene},
    {"DoubleReward", &DoubleReward},
    {"Revive", &Revive},
    {"CashReward", &CashReward},
    {"StarReward", &StarReward},
    {"UnlockMode", &UnlockMode},
    {"Hint", &MinigameHint},
    {"DoubleReward_MiniGame", &MinigameDoubleReward},
    {"CleanStains", &CleanStains},
    {"StopAds", &StopAds},
}};

}  // namespace

AdFlags& Ads_Calling_Manager::Flags(platform::Engine& engine) {
  return engine.Context<AdFlags>();
}

void Ads_Calling_Manager::SetPrimaryController(platform::Engine& engine,
                                               const platform::Component& owner,
                                               PrimaryAdRoutes& routes) {
  AdControllerSlots& slots = engine.Context<AdControllerSlots>();
  slots.primaryOwner.Reset(&owner);
  slots.primary = &routes;
}

void Ads_Calling_Manager::SetMediationController(platform::Engine& engine,
                                                 const platform::Component& owner,
                                                 MediationAdRoutes& routes) {
  AdControllerSlots& slots = engine.Context<AdControllerSlots>();
  slots.mediationOwner.Reset(&owner);
  slots.mediation = &routes;
}

void Ads_Calling_Manager::ShowBanner1(platform::Engine& engine) {
  if (PrimaryAdRoutes* primary = Primary(engine)) primary->ShowBanner();
}

void Ads_Calling_Manager::HideBanner1(platform::Engine& engine) {
  if (PrimaryAdRoutes* primary = Primary(engine)) primary->HideBanner();
}

void Ads_Calling_Manager::ShowBanner2(platform::Engine& engine) {
  if (MediationAdRoutes* mediation = Mediation(engine)) mediation->ShowBanner();
}

void Ads_Calling_Manager::HideBanner2(platform::Engine& engine) {
  if (MediationAdRoutes* mediation = Mediation(engine)) mediation->HideBanner();
}

void Ads_Calling_Manager::ShowMediumBanner1(platform::Engine& engine) {
  if (PrimaryAdRoutes* primary = Primary(engine)) primary->ShowMediumBanner();
}

void Ads_Calling_Manager::HideMediumBanner1(platform::Engine& engine) {
  if (PrimaryAdRoutes* primary = Primary(engine)) primary->HideMediumBanner();
}

void Ads_Calling_Manager::ShowMediumBanner2(platform::Engine& engine) {
  HideBanner1(engine);
  HideBanner2(engine);
  if (MediationAdRoutes* mediation = Mediation(engine)) mediation->ShowMediumBanner();
}

void Ads_Calling_Manager::HideMediumBanner2(platform::Engine& engine) {
  if (MediationAdRoutes* mediation = Mediation(engine)) mediation->HideMediumBanner();
}

void Ads_Calling_Manager::ShowInterstitial(platform::Engine& engine) {
  if (MediationAdRoutes* mediation = Mediation(engine)) mediation->ShowInterstitial();
}

// An engine-owned delayed call, owned by no component: it outlives the scene that asked, and the
// controller is looked up when it fires, not now.
void Ads_Calling_Manager::showAppOpen(platform::Engine& engine) {
  engine.Calls().Schedule(
      nullptr,
      [&engine] {
        if (PrimaryAdRoutes* primary = Primary(engine)) primary->ShowAppOpenAd();
      },
      platform::CallOptions{.delay = 1.0f, .repeatRate = 0.0f, .unscaled = true});
}

void Ads_Calling_Manager::ShowRewardedVideo(platform::Engine& engine, const std::string& Reward) {
  if (MediationAdRoutes* mediation = Mediation(engine)) mediation->ShowRewardedVideo(Reward);
}

void Ads_Calling_Manager::GiveRewardedAd_Reward(platform::Engine& engine,
                                                const std::string& rewardType) {
  engine.GetLog().Info("Giving Reward here");
  for (const RewardRow& row : kRewards) {
    if (row.key == rewardType) {
      row.grant(engine);
      return;
    }
  }
}
