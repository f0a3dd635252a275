// The gameplay UI's small services: the hint text with the tools-button highlight, the tool
// button pointers, the notice pop-up, the working-on-task panel, the clean-stains offer, the
// pause of interstitials, the evidence-hunt offer and the two link buttons.
#include <string>
#include <utility>

#include "game/ads/ads_calling_manager.h"
#include "game/ads/time_base_inter_ads.h"
#include "game/app/sound_manager.h"
#include "game/missions/mission_script.h"
#include "game/persistence/file_manager.h"
#include "game/persistence/progress_keys.h"
#include "game/scene/game_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/app/application.h"
#include "platform/app/settings.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

constexpr float kNoticeSeconds = 0.35f;
constexpr float kNoticeCloseDelay = 1.5f;
constexpr float kAdPauseSeconds = 60.0f;
constexpr int kCleanStainsPercent = 30;

// The button on a pointer's parent (each tool button carries its pointer as a child).
platform::Button* ButtonAbove(const platform::Ref<platform::SceneObject>& pointer) {
  platform::SceneObject* parent = pointer ? pointer->Parent() : nullptr;
  return parent != nullptr ? parent->GetComponent<platform::Button>() : nullptr;
}

}  // namespace

// --- hint and tool buttons
// -------------------------------------------------------------------------

void UIManager::EnableInfo(const std::string& _string) {
  if (infoTxt) {
    infoTxt->text = _string;
    infoTxt->Object().SetActive(true);
  }
  if (GameData::Instance(GetEngine()).UseToolTutorial) return;
  // Still in the tutorial: point at the tools button and keep it bright above the dimming.
  if (ToolsBtn_Hand) ToolsBtn_Hand->SetActive(true);
  if (ToolsButton) {
    platform::Button* button = ToolsButton->GetComponent<platform::Button>();
    if (button != nullptr && !button->Interactable()) button->SetInteractable(true);
  }
  if (!blackBg) return;
  OpenBlackBg(*blackBg, 0.35f, [this] {
    if (ToolsButton && blackBg) ToolsButton->SetParent(blackBg.Get());
  });
}

void UIManager::DisableInfo() {
  if (!infoTxt) return;
  infoTxt->text.clear();
  infoTxt->Object().SetActive(false);
}

void UIManager::MakeToolBtnArrowVisible(const std::string& nextToolInfo) {
  SavePrefString(GetEngine(), ProgressKeys::kToolInfo, nextToolInfo);
  if (!ToolsBtn_Hand) return;
  if (platform::Image* image = ToolsBtn_Hand->GetComponent<platform::Image>()) image->color.a = 1;
}

void UIManager::DisableToolBtns() {
  for (const auto* pointer :
       {&HandsBtn_Hand, &SpongeBtn_Hand, &MopBtn_Hand, &TrashBtn_Hand, &BucketBtn_Hand}) {
    if (platform::Button* button = ButtonAbove(*pointer)) button->SetInteractable(false);
  }
}

void UIManager::EnableToolBtns() {
  for (const auto* pointer :
       {&HandsBtn_Hand, &SpongeBtn_Hand, &MopBtn_Hand, &TrashBtn_Hand, &BucketBtn_Hand}) {
    if (*pointer) (*pointer)->SetActive(false);
    if (platform::Button* button = ButtonAbove(*pointer)) button->SetInteractable(true);
  }
}

// --- notice pop-up -------------------------------------------------------------------------------

// A notice replaces the one on screen, and with it any close still pending for that one.
void UIManager::ShowNotice(const std::string& title, const std::string& desc, bool good,
                           bool closeSoon) {
  const platform::Color colour = good ? platform::Color::Green() : platform::Color::Red();
  if (DirtyToolTitle) {
    DirtyToolTitle->text = title;
    DirtyToolTitle->color = colour;
  }
  if (DirtyToolDesc) {
    DirtyToolDesc->text = desc;
    DirtyToolDesc->color = colour;
  }
  CancelInvoke(noticeClose_);
  noticeClose_ = {};
  if (closeSoon) noticeClose_ = Invoke([this] { CloseCleanInSink(); }, kNoticeCloseDelay);
  if (!CleanInSinkObject) return;
  CleanInSinkObject->SetActive(true);
  CleanInSinkObject->SetLocalScale({0.0f, 0.0f, 0.0f});
  GetEngine().Tweens().Scale(*CleanInSinkObject, 1.0f, kNoticeSeconds);
}

void UIManager::ShowCleanInSink(bool IsDirty) {
  if (IsDirty) {
    ShowNotice("Tools Are Dirty!", "Clean All Tools In The Sink", false, false);
  } else {
    ShowNotice("Clean Tools!", "All Tools Are Clean Now", true, true);
  }
}

void UIManager::CloseCleanInSink() {
  if (CleanInSinkObject) GetEngine().Tweens().Scale(*CleanInSinkObject, 0.0f, kNoticeSeconds);
}

void UIManager::ShowNewTruckIns() {
  ShowNotice("New Car", "New Car Is Delivered At Safe House", true, true);
}

void UIManager::ShowAdsNotAvailable() {
  ShowNotice("No Video", "Ads Not Available This Time...", false, true);
}

// --- working-on-task panel -----------------------------------------------------------------------
// One job at a time: a job asked for while another is opening or running waits for it to end.

void UIManager::ShowWorkingOnTaskPanel(const std::string& workName, int price, float workTime,
                                       Action action) {
  WorkJob job{workName, price, workTime, std::move(action)};
  if (workBusy_) {
    GetLog().Info("'" + workName + "' waits for the job in progress");
    waitingJobs_.push_back(std::move(job));
    return;
  }
  OpenJob(std::move(job));
}

void UIManager::OpenJob(WorkJob job) {
  workBusy_ = true;
  const std::uint64_t id = ++workJob_;
  if (TaskSpeedUpButton) {
    TaskSpeedUpButton->onClick.DisconnectListeners();
    TaskSpeedUpButton->onClick.Connect(
        *this, [this, price = job.price, action = job.action] { SpeedUpWorking(price, action); });
  }
  if (SpeedUpPriceTxt) SpeedUpPriceTxt->text = std::to_string(job.price);
  if (TaskNameTxt) TaskNameTxt->text = job.name;
  if (working_fillImg) working_fillImg->SetFillAmount(0.0f);
  auto start = [this, id, time = job.time, action = job.action] {
    if (id != workJob_ || !workBusy_) return;  // paid for while the panel slid in
    if (blackBg) OpenBlackBg(*blackBg, 0.35f);
    workRoutine_ = StartRoutine(StartWorking(time, action));
    // A routine that could not start (the interface is inactive) must not hold every later job.
    if (!workRoutine_ && workBusy_ && id == workJob_) FinishJob(action);
  };
  if (WorkingTaskPanel) {
    OpenPanelWithTween(*WorkingTaskPanel, start);
  } else {
    start();
  }
}

platform::Routine UIManager::StartWorking(float workTime, Action action) {
  IsWorkingOnTask = true;
  float elapsed = 0.0f;
  while (elapsed < workTime) {
    if (working_fillImg) working_fillImg->SetFillAmount(elapsed / workTime);
    elapsed += GetEngine().GetTime().deltaTime;
    co_await platform::NextFrame{};
  }
  workRoutine_ = {};
  FinishJob(action);
}

// Closes the panel (the background fades once it is gone), runs the job's action once, and
// opens the next waiting job when the panel has left.
void UIManager::FinishJob(const Action& action) {
  workBusy_ = false;
  auto afterClose = [this] {
    if (blackBg) CloseBlackBg(*blackBg);
    if (workBusy_ || waitingJobs_.empty()) return;
    WorkJob next = std::move(waitingJobs_.front());
    waitingJobs_.pop_front();
    OpenJob(std::move(next));
  };
  if (WorkingTaskPanel) {
    ClosePanelWithTween(*WorkingTaskPanel, afterClose);
  } else {
    afterClose();
  }
  if (action) action();
  IsWorkingOnTask = false;
}

void UIManager::SpeedUpWorking(int price, Action action) {
  if (!workBusy_) return;  // the job has already ended; nothing left to pay for
  platform::Engine& engine = GetEngine();
  GameData& data = GameData::Instance(engine);
  if (data.Stars < price) {
    GetLog().Info("Cannot unlock this, show bank panel");
    OpenBank();
    return;
  }
  data.Stars -= price;
  if (StarTxt) StarTxt->text = std::to_string(data.Stars);
  FileManager::SaveData(engine);
  StopRoutine(workRoutine_);
  workRoutine_ = {};
  FinishJob(action);
}

// --- clean-stains offer --------------------------------------------------------------------------

void UIManager::ShowCleanStainPopup() {
  // The reward reports its stains one by one; they must not bring the offer straight back.
  if (rewardingStains_) return;
  if (CleanBloodStainPanel) CleanBloodStainPanel->SetActive(true);
  // Bound afresh each time, so one click is one call however often the offer has shown.
  if (VideoBtn_cleanStain) {
    VideoBtn_cleanStain->onClick.DisconnectListeners();
    VideoBtn_cleanStain->onClick.Connect(*this, [this] { WatchVideo_CleanStain(); });
  }
  if (skip_cleanStain) {
    skip_cleanStain->onClick.DisconnectListeners();
    skip_cleanStain->onClick.Connect(*this, [this] { Skip_CleanStain(); });
  }
}

void UIManager::WatchVideo_CleanStain() {
  Ads_Calling_Manager::ShowRewardedVideo(GetEngine(), "CleanStains");
  if (CleanBloodStainPanel) CleanBloodStainPanel->SetActive(false);
}

void UIManager::RewardCleanStains() {
  GameManager* game = GameManager::Find(GetEngine());
  if (game == nullptr || !game->CurrentMission) return;
  rewardingStains_ = true;
  game->CurrentMission->cleanPercentedStains(kCleanStainsPercent);
  rewardingStains_ = false;
}

void UIManager::Skip_CleanStain() {
  if (CleanBloodStainPanel) CleanBloodStainPanel->SetActive(false);
}

// --- pause of interstitials
// ------------------------------------------------------------------------

void UIManager::WatchVideo_SkipAds() {
  Ads_Calling_Manager::ShowRewardedVideo(GetEngine(), "StopAds");
}

void UIManager::StopAdsForSometime() {
  if (SkipAdsButton) SkipAdsButton->SetActive(false);
  // A second pause starts the minute again rather than ending with the first one.
  StopRoutine(stopAdsRoutine_);
  stopAdsRoutine_ = StartRoutine(StopAds());
}

platform::Routine UIManager::StopAds() {
  AdFlags& flags = Ads_Calling_Manager::Flags(GetEngine());
  flags.StopInterstitialAds = true;
  co_await platform::WaitSeconds{kAdPauseSeconds};
  flags.StopInterstitialAds = false;
  if (TimeBaseInterAds* timed = TimeBaseInterAds::Find(GetEngine())) timed->timerIsRunning = true;
  GetLog().Info("1 minute passed, ads are back.");
  if (SkipAdsButton) SkipAdsButton->SetActive(true);
  stopAdsRoutine_ = {};
}

// --- evidence-hunt offer -------------------------------------------------------------------------

void UIManager::ShowEvidenceHunt() {
  PlaySound(&SoundManager::missionPop);
  if (EvidenceHuntPanel) EvidenceHuntPanel->SetActive(true);
  if (EvidenHuntFromGameplay) Ads_Calling_Manager::ShowMediumBanner1(GetEngine());
}

void UIManager::EvidenceHunt() {
  PlaySound(&SoundManager::click);
  EvidenHuntFromGameplay = true;
  ShowEvidenceHunt();
}

void UIManager::StartEvidenceHunt() {
  PlaySound(&SoundManager::click);
  if (EvidenceHuntPanel) EvidenceHuntPanel->SetActive(false);
  ShowLoadingPanel(false, [this] { GetEngine().Scenes().LoadSceneAsync("EvidenceHunt"); });
}

void UIManager::SkipEvidenceHunt() {
  PlaySound(&SoundManager::click);
  if (EvidenceHuntPanel) EvidenceHuntPanel->SetActive(false);
  if (EvidenHuntFromGameplay) {
    EvidenHuntFromGameplay = false;
    Ads_Calling_Manager::HideMediumBanner1(GetEngine());
    return;
  }
  ShowLoadingPanel(false, [this] { ReloadScene(); });
}

// --- links ---------------------------------------------------------------------------------------

// `link` is the address, or the settings key of one ("links.privacyPolicy"); an empty link
// opens the game's own setting. The opener refuses anything but a plain web address.
void UIManager::OpenLink(const std::string& link, const char* settingKey) {
  const platform::Settings& settings = GetEngine().GetSettings();
  std::string address = link.empty() ? settings.GetString(settingKey) : link;
  if (const platform::Json* named = settings.Find(address); named && named->is_string()) {
    address = named->get<std::string>();
  }
  if (address.empty()) {
    GetLog().Warning(std::string("No address to open: the setting ") + settingKey + " is empty");
    return;
  }
  GetEngine().App().OpenUrl(address);
}

void UIManager::OpenPrivacy(const std::string& link) {
  OpenLink(link, "links.privacyPolicy");
}

void UIManager::OpenMoreGames(const std::string& link) {
  OpenLink(link, "links.moreGames");
}
