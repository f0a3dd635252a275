// The evidence hunt's ends: the win with its reward, the countdown's end, the hint, the double
// reward and the loading panel on the way out.
#include <string>
#include <utility>
#include <vector>

#include "game/ads/ads_calling_manager.h"
#include "game/analytics/fb_analytics.h"
#include "game/app/sound_manager.h"
#include "game/core/game_data.h"
#include "game/minigame/game_manager_fh.h"
#include "game/minigame/hidden_object.h"
#include "game/persistence/file_manager.h"
#include "game/persistence/progress_keys.h"
#include "game/ui/delayed_counter.h"
#include "platform/app/random.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

constexpr const char* kGameplayScene = "Gameplay_CrimeScene";
constexpr const char* kHuntScene = "EvidenceHunt";
constexpr float kLevelCompleteDelay = 1.0f;
constexpr float kHintScale = 0.95f;
constexpr float kHintSeconds = 1.0f;
constexpr int kHintLoops = 20;

void SetActive(const platform::Ref<platform::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void GameManagerFH::CheckStatus() {
  switch (m_Status) {
    case Status::Win:
      GetLog().Info("You won!");
      SetActive(HintBtn, false);
      Invoke([this] { LevelComplete(); }, kLevelCompleteDelay);
      break;
    case Status::TimeUp:
      GetLog().Info("Time's up!");
      ShowTimeUp();
      break;
    case Status::Playing:
      break;
  }
}

// The hunt is over without a win: nothing more can be found and the panel offers a new try or
// the way back.
void GameManagerFH::ShowTimeUp() {
  SetActive(HintBtn, false);
  SetActive(TimeUpPanel, true);
}

// --- win -----------------------------------------------------------------------------------------

// One figure of the result panel counts from `from` to `to`, then `then` runs. A label without
// its counter shows the final figure at once and goes on, so the panel's buttons always come.
void GameManagerFH::ShowFigure(const platform::Ref<platform::Text>& label, bool showParent,
                               bool iscash, int from, int to, Action then) {
  DelayedCounter::CountOn(label, showParent, iscash, from, to, Guarded(std::move(then)));
}

// Money, then stars, count up from the given figures by the reward; then the buttons show.
void GameManagerFH::ShowRewardCount(int moneyFrom, int starsFrom) {
  ShowFigure(LvlMoneyTxt, false, true, moneyFrom, moneyFrom + Money, [this, starsFrom] {
    ShowFigure(LvlStarsTxt, true, false, starsFrom, starsFrom + Stars,
               [this] { SetActive(BottomButtons, true); });
  });
}

// The reward is saved at once, then the next level is stored: a crash in between can only
// cost the player the unlock, never the reward.
void GameManagerFH::LevelComplete() {
  if (rewardPaid_) return;
  rewardPaid_ = true;
  platform::Engine& engine = GetEngine();
  PlaySound(&SoundManager::missionComplete);
  SetActive(CompletePanel, true);
  SetActive(BottomButtons, false);
  SetActive(DoubleRewardBtn, true);
  SetActive(HintBtn, false);
  if (LvlMoneyTxt) LvlMoneyTxt->Object().SetActive(false);
  if (LvlStarsTxt && LvlStarsTxt->Object().Parent())
    LvlStarsTxt->Object().Parent()->SetActive(false);

  Money = CashReward;
  Stars = StarReward;
  ShowRewardCount(0, 0);

  GameData& data = GameData::Instance(engine);
  data.Money += Money;
  data.Stars += Stars;
  FileManager::SaveData(engine);

  FbAnalytics::LogEvent(engine,
                        "user_completed_minigame_level_" + std::to_string(currentLevelIndex));
  const int count = static_cast<int>(levels.size());
  currentLevelIndex = count > 0 ? (currentLevelIndex + 1) % count : 0;
  SavePrefInt(engine, LevelKey, currentLevelIndex);

  Ads_Calling_Manager::ShowMediumBanner1(engine);
  Ads_Calling_Manager::HideBanner2(engine);
}

void GameManagerFH::WatchVideo_DoubleReward() {
  PlaySound(&SoundManager::click);
  Ads_Calling_Manager::ShowRewardedVideo(GetEngine(), "DoubleReward_MiniGame");
}

// Pays the level's reward a second time, once per win.
void GameManagerFH::DoubleReward() {
  if (!rewardPaid_ || doubled_) {
    GetLog().Info("EvidenceHunt: no reward to double");
    return;
  }
  doubled_ = true;
  SetActive(DoubleRewardBtn, false);
  ShowRewardCount(Money, Stars);
  GameData& data = GameData::Instance(GetEngine());
  data.Money += Money;
  data.Stars += Stars;
  FileManager::SaveData(GetEngine());
}

// --- hint ----------------------------------------------------------------------------------------

void GameManagerFH::WatchVideo_To_Hint() {
  Ads_Calling_Manager::ShowRewardedVideo(GetEngine(), "Hint");
}

// Highlights one listed item that can still be found: its outline pulses for twenty beats.
void GameManagerFH::GetHint() {
  if (!CanFind()) return;
  std::vector<platform::SceneObject*> open;
  for (const platform::Ref<HiddenObject>& item : m_HiddenList) {
    if (item && item->m_CanDetect && item->outline) open.push_back(item->outline.Get());
  }
  if (open.empty()) return;
  const int pick = GetEngine().GetRandom().Range(0, static_cast<int>(open.size()));
  platform::SceneObject* outline = open[static_cast<std::size_t>(pick)];
  outline->SetActive(true);
  GetEngine()
      .Tweens()
      .Scale(*outline, kHintScale, kHintSeconds)
      .SetLoops(kHintLoops, platform::LoopType::Yoyo)
      .SetEase(platform::Ease::InOutQuad)
      .OnComplete([outline] { outline->SetActive(false); });
}

// --- leaving -------------------------------------------------------------------------------------

void GameManagerFH::CompleteOk() {
  ShowLoadingPanel(false, [this] { GetEngine().Scenes().LoadSceneAsync(kGameplayScene); });
}

void GameManagerFH::RetryLevel() {
  ShowLoadingPanel(false, [this] { GetEngine().Scenes().LoadSceneAsync(kHuntScene); });
}

void GameManagerFH::ShowLoadingPanel(bool closeloading, Action initializeMission) {
  // The rectangles go up before the routine starts: with no loading time the routine finishes
  // inside this call, and its closing hide must come after them.
  platform::Engine& engine = GetEngine();
  Ads_Calling_Manager::HideBanner1(engine);
  Ads_Calling_Manager::HideBanner2(engine);
  Ads_Calling_Manager::ShowMediumBanner1(engine);
  Ads_Calling_Manager::ShowMediumBanner2(engine);
  StartRoutine(ShowLoading(closeloading, std::move(initializeMission)));
}

platform::Routine GameManagerFH::ShowLoading(bool closeloading, Action initializeMission) {
  SetActive(LoadingPanel, true);
  float elapsed = 0.0f;
  while (elapsed < TimeToLoad) {
    if (FillImg) FillImg->SetFillAmount(elapsed / TimeToLoad);
    elapsed += GetEngine().GetTime().deltaTime;
    co_await platform::NextFrame{};
  }
  if (initializeMission) initializeMission();
  if (closeloading) SetActive(LoadingPanel, false);
  Ads_Calling_Manager::HideMediumBanner1(GetEngine());
  Ads_Calling_Manager::HideMediumBanner2(GetEngine());
}

void GameManagerFH::PlaySound(const platform::AudioClip* SoundManager::*clip) {
  if (SoundManager* sound = SoundManager::Find(GetEngine())) sound->PlaySfx(sound->*clip);
}
