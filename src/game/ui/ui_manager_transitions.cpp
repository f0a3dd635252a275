// The gameplay UI's panel transitions and the screens shown only through them: the loading and
// mission name panels, the first-run chain, the instruction panels and settings.
#include <memory>
#include <utility>

#include "game/ads/ads_calling_manager.h"
#include "game/app/sound_manager.h"
#include "game/app/swipe_detector.h"
#include "game/missions/job_selection.h"
#include "game/missions/mission_script.h"
#include "game/missions/tutorial_manager.h"
#include "game/persistence/file_manager.h"
#include "game/scene/game_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

constexpr float kSlideSeconds = 0.25f;
constexpr float kHoldSeconds = 0.35f;
constexpr float kFadeSeconds = 0.35f;
// Where a closed panel waits: this far below the bottom of the screen, in canvas units.
constexpr float kOffscreenCanvasY = -1000.0f;
constexpr float kPanelOpacity = 0.35f;

// The off-screen world height of a panel: world positions of the interface are screen pixels,
// so the canvas-unit offset is scaled by the panel's canvas.
float OffscreenY(const platform::SceneObject& panel) {
  const platform::RectTransform* rect = platform::FindRectTransform(panel);
  const platform::Canvas* canvas = rect != nullptr ? rect->RootCanvas() : nullptr;
  return kOffscreenCanvasY * (canvas != nullptr ? canvas->ScaleFactor() : 1.0f);
}

void SetAnchored(platform::SceneObject& panel, platform::Vector2 anchored) {
  if (platform::RectTransform* rect = platform::FindRectTransform(panel)) {
    rect->SetAnchoredPosition(anchored);
  }
}

void SetAlpha(platform::SceneObject& object, float alpha) {
  if (platform::Image* image = object.GetComponent<platform::Image>()) image->color.a = alpha;
}

float AlphaOf(const platform::SceneObject& object) {
  const platform::Image* image = object.GetComponent<platform::Image>();
  return image != nullptr ? image->color.a : 0.0f;
}

void Run(const UIManager::Action& fn) {
  if (fn) fn();
}

}  // namespace

// --- bookkeeping ---------------------------------------------------------------------------------

std::uint64_t UIManager::Claim(const platform::SceneObject& object) {
  return claims_[object.Id()] = ++lastClaim_;
}

bool UIManager::Holds(const platform::SceneObject& object, std::uint64_t claim) const {
  const auto it = claims_.find(object.Id());
  return it != claims_.end() && it->second == claim;
}

UIManager::Action UIManager::Guarded(Action fn) {
  if (!fn) return {};
  return [self = platform::Ref<UIManager>(this), fn = std::move(fn)] {
    if (self) fn();
  };
}

void UIManager::PlaySound(const platform::AudioClip* SoundManager::*clip) {
  if (SoundManager* sound = SoundManager::Find(GetEngine())) sound->PlaySfx(sound->*clip);
}

// --- building blocks -----------------------------------------------------------------------------

// The background hold: visible at once at `opacity`; the tween keeps that alpha for 0.35 s and
// only times what follows.
platform::Tween UIManager::Hold(platform::SceneObject& bg, float opacity) {
  Claim(bg);
  bg.SetActive(true);
  SetAlpha(bg, opacity);
  platform::SceneObject* target = &bg;
  return GetEngine().Tweens().To(
      bg, [opacity] { return opacity; }, [target](float a) { SetAlpha(*target, a); }, opacity,
      kHoldSeconds);
}

void UIManager::FadeOut(platform::SceneObject& bg, Action then) {
  const std::uint64_t claim = Claim(bg);
  platform::SceneObject* target = &bg;
  GetEngine()
      .Tweens()
      .To(
          bg, [target] { return AlphaOf(*target); }, [target](float a) { SetAlpha(*target, a); },
          0.0f, kFadeSeconds)
      .OnComplete(Guarded([this, target, claim, then = std::move(then)] {
        if (Holds(*target, claim)) target->SetActive(false);
        Run(then);
      }));
}

// Slide-in from below to where the panel stands now. onComplete runs only when no later
// transition took the panel meanwhile.
platform::Tween UIManager::SlideIn(platform::SceneObject& panel, Action onStart,
                                   Action onComplete) {
  const std::uint64_t claim = Claim(panel);
  platform::SceneObject* target = &panel;
  return GetEngine()
      .Tweens()
      .MoveY(panel, OffscreenY(panel), kSlideSeconds)
      .From()
      .OnStart(Guarded(std::move(onStart)))
      .OnComplete(Guarded([this, target, claim, onComplete = std::move(onComplete)] {
        if (Holds(*target, claim)) Run(onComplete);
      }));
}

// Slide-out below the screen after `delay`; the panel is taken when the slide starts. At the end
// the panel goes inactive unless a later transition took it meanwhile; onComplete runs either
// way and is told whether the panel is still the one this slide closed.
platform::Tween UIManager::SlideOut(platform::SceneObject& panel, float delay,
                                    std::function<void(bool)> onComplete) {
  auto claim = std::make_shared<std::uint64_t>(0);
  platform::SceneObject* target = &panel;
  return GetEngine()
      .Tweens()
      .MoveY(panel, OffscreenY(panel), kSlideSeconds)
      .SetDelay(delay)
      .OnStart(Guarded([this, target, claim] { *claim = Claim(*target); }))
      .OnComplete(Guarded([this, target, claim, onComplete = std::move(onComplete)] {
        const bool closed = Holds(*target, *claim);
        if (closed) target->SetActive(false);
        if (onComplete) onComplete(closed);
      }));
}

// --- transitions ---------------------------------------------------------------------------------

void UIManager::OpenBlackBg(platform::SceneObject& bg, float opacity, Action onPanelopened) {
  Hold(bg, opacity).OnStart(Guarded(std::move(onPanelopened)));
}

void UIManager::CloseBlackBg(platform::SceneObject& bg, Action onPanelclosed) {
  FadeOut(bg, std::move(onPanelclosed));
}

void UIManager::OpenPanelWithBg(platform::SceneObject& bg, platform::SceneObject& panel,
                                float opacity, bool isMission, Action onPanelopened) {
  const std::uint64_t claim = Claim(panel);
  panel.SetActive(false);
  // The hold belongs to the background; the panel may be gone by the time it ends.
  const platform::Ref<platform::SceneObject> target(&panel);
  Hold(bg, opacity)
      .OnComplete(Guarded([this, target, claim, isMission, opened = std::move(onPanelopened)] {
        if (!target || !Holds(*target, claim)) return;  // gone, or closed before it could open
        target->SetActive(true);
        SetAnchored(*target, {0.0f, 0.0f});
        SlideIn(*target,
                [this, isMission, opened] {
                  PlaySound(isMission ? &SoundManager::missionPop : &SoundManager::panelPop);
                  Run(opened);
                },
                {});
      }));
}

void UIManager::ClosePanelWithBg(platform::SceneObject& bg, platform::SceneObject& panel,
                                 Action onPanelClosed, float delay) {
  const platform::Ref<platform::SceneObject> background(&bg);
  SlideOut(panel, delay, [this, background, then = std::move(onPanelClosed)](bool closed) {
    if (closed && background) {
      FadeOut(*background, then);
    } else {
      // Reopened meanwhile (the background belongs to the new opening), or no background left.
      Run(then);
    }
  });
}

void UIManager::OpenPanelWithTween(platform::SceneObject& panel, Action onPanelOpened) {
  panel.SetActive(true);
  SetAnchored(panel, {0.0f, 150.0f});
  SlideIn(
      panel, [this] { PlaySound(&SoundManager::panelPop); }, std::move(onPanelOpened));
}

void UIManager::ClosePanelWithTween(platform::SceneObject& panel, Action onPanelClosed) {
  SlideOut(panel, 0.0f, [then = std::move(onPanelClosed)](bool) { Run(then); });
}

// --- loading and mission name panels
// ---------------------------------------------------------------

void UIManager::ShowLoadingPanel(bool closeloading, Action initializeMission) {
  // The rectangles go up before the routine starts: with no loading time the routine finishes
  // inside this call, and its closing hide must come after them.
  platform::Engine& engine = GetEngine();
  Ads_Calling_Manager::HideBanner1(engine);
  Ads_Calling_Manager::HideBanner2(engine);
  Ads_Calling_Manager::ShowMediumBanner1(engine);
  Ads_Calling_Manager::ShowMediumBanner2(engine);
  StartRoutine(ShowLoading(closeloading, std::move(initializeMission)));
}

platform::Routine UIManager::ShowLoading(bool closeloading, Action initializeMission) {
  if (LoadingPanel) LoadingPanel->SetActive(true);
  float elapsed = 0.0f;
  while (elapsed < TimeToLoad) {
    if (FillImg) FillImg->SetFillAmount(elapsed / TimeToLoad);
    elapsed += GetEngine().GetTime().deltaTime;
    co_await platform::NextFrame{};
  }
  Run(initializeMission);
  if (closeloading && LoadingPanel) LoadingPanel->SetActive(false);
  Ads_Calling_Manager::HideMediumBanner1(GetEngine());
  Ads_Calling_Manager::HideMediumBanner2(GetEngine());
}

void UIManager::ShowMissionPanel(const std::string& missionTxt) {
  if (MissionText) MissionText->text = missionTxt;
  if (!MissionPanel || !MissionImg) return;
  OpenPanelWithBg(*MissionPanel, *MissionImg, 1.0f, true);
  // Scheduled at once: the card leaves 2 s after the call, while its opening is still running.
  ClosePanelWithBg(
      *MissionPanel, *MissionImg,
      [this] {
        GameManager* game = GameManager::Find(GetEngine());
        if (game == nullptr || !game->CurrentMission) return;
        if (!game->CurrentMission->Object().ActiveSelf()) game->EnableMission();
      },
      2.0f);
}

void UIManager::ShowModeSelectionPanel() {
  if (MissionModeSelectionPanel) MissionModeSelectionPanel->InitModes();
}

// --- first-run chain -----------------------------------------------------------------------------

void UIManager::ShowWelcomePanel() {
  if (blackBg && WelcomePanel) OpenPanelWithBg(*blackBg, *WelcomePanel, kPanelOpacity, false);
}

void UIManager::CloseWelcomePanel() {
  PlaySound(&SoundManager::click);
  if (!blackBg || !WelcomePanel) return;
  ClosePanelWithBg(*blackBg, *WelcomePanel, [this] {
    GameData& data = GameData::Instance(GetEngine());
    data.showWelcome = true;
    FileManager::SaveData(GetEngine());
    if (!data.ShowColors) ShowBloodSelectionPanel();
  });
}

void UIManager::ShowBloodSelectionPanel() {
  if (blackBg && BloodSelectionPanel) {
    OpenPanelWithBg(*blackBg, *BloodSelectionPanel, kPanelOpacity, false);
  }
}

void UIManager::HideBloodSelectionPanel() {
  PlaySound(&SoundManager::click);
  if (!blackBg || !BloodSelectionPanel) return;
  ClosePanelWithBg(*blackBg, *BloodSelectionPanel, [this] {
    GameData& data = GameData::Instance(GetEngine());
    data.ShowColors = true;
    FileManager::SaveData(GetEngine());
    if (data.ShowLook) return;
    ShowLookAroundPanel();
    GameManager* game = GameManager::Find(GetEngine());
    if (game != nullptr && game->_tutorial && game->_tutorial->_swipe) {
      game->_tutorial->_swipe->Object().SetActive(true);
    }
  });
}

void UIManager::ShowLookAroundPanel() {
  if (!LookAroundPanel) return;
  LookAroundPanel->SetActive(true);
  SlideIn(*LookAroundPanel, [this] { PlaySound(&SoundManager::panelPop); }, {});
}

void UIManager::HideLookAroundPanel() {
  if (LookAroundPanel) SlideOut(*LookAroundPanel, 0.0f, {});
}

void UIManager::ShowMoveAroundPanel() {
  if (JoyStick) JoyStick->SetActive(true);
  if (!MoveAroundPanel) return;
  MoveAroundPanel->SetActive(true);
  SlideIn(*MoveAroundPanel, [this] { PlaySound(&SoundManager::panelPop); }, {});
}

void UIManager::HideMoveAround() {
  if (!MoveAroundPanel) return;
  SlideOut(*MoveAroundPanel, 0.0f, [this](bool) {
    GameData::Instance(GetEngine()).Tutorial = true;
    FileManager::SaveData(GetEngine());
    if (GameManager* game = GameManager::Find(GetEngine())) game->InitializeSafeHouseMission(0);
  });
}

// --- instruction panels --------------------------------------------------------------------------
// While one is up the task panel sits above the dark background, so the list stays bright.

void UIManager::ShowInstructionsPanel() {
  if (!blackBg || !InstructionsPanel) return;
  OpenPanelWithBg(*blackBg, *InstructionsPanel, kPanelOpacity, false, [this] {
    if (TasksPanel && blackBg) TasksPanel->SetParent(blackBg.Get());
  });
}

void UIManager::CloseInstructionsPanel() {
  PlaySound(&SoundManager::click);
  if (TasksPanel && ControlsPanel) TasksPanel->SetParent(ControlsPanel.Get());
  if (blackBg && InstructionsPanel) ClosePanelWithBg(*blackBg, *InstructionsPanel);
}

void UIManager::ShowToolInstructionsPanel(const std::string& title, const std::string& desc,
                                          Action action) {
  if (ToolInsTitleTxt) ToolInsTitleTxt->text = title;
  if (ToolInsDescTxt) ToolInsDescTxt->text = desc;
  ToolInsAction = std::move(action);
  if (!blackBg || !ToolInstructionPanel) return;
  OpenPanelWithBg(*blackBg, *ToolInstructionPanel, kPanelOpacity, false, [this] {
    if (!blackBg) return;
    if (TasksPanel) TasksPanel->SetParent(blackBg.Get());
    OpenBlackBg(*blackBg, kPanelOpacity);
  });
}

void UIManager::CloseToolInstructionsPanel() {
  PlaySound(&SoundManager::click);
  if (TasksPanel && ControlsPanel) TasksPanel->SetParent(ControlsPanel.Get());
  if (blackBg && ToolInstructionPanel) {
    // The action runs once the background has gone.
    ClosePanelWithBg(*blackBg, *ToolInstructionPanel, ToolInsAction);
  } else {
    Run(ToolInsAction);
  }
}

// --- settings ------------------------------------------------------------------------------------

void UIManager::OpenSettings() {
  platform::Engine& engine = GetEngine();
  if (SettingsBg && SettingsPanel) {
    const std::uint64_t claim = Claim(*SettingsPanel);
    SettingsPanel->SetActive(false);
    Hold(*SettingsBg, 1.0f).OnComplete(Guarded([this, claim] {
      if (!SettingsPanel || !Holds(*SettingsPanel, claim)) return;
      SettingsPanel->SetActive(true);
      SettingsPanel->SetLocalScale({0.0f, 0.0f, 0.0f});
      GetEngine().Tweens().Scale(*SettingsPanel, 1.0f, kSlideSeconds).OnStart(Guarded([this] {
        PlaySound(&SoundManager::panelPop);
      }));
    }));
  }
  Ads_Calling_Manager::ShowMediumBanner1(engine);
  Ads_Calling_Manager::HideBanner2(engine);
}

void UIManager::CloseSettings() {
  platform::Engine& engine = GetEngine();
  if (SettingsPanel) {
    const std::uint64_t claim = Claim(*SettingsPanel);
    GetEngine()
        .Tweens()
        .Scale(*SettingsPanel, 0.0f, kSlideSeconds)
        .OnComplete(Guarded([this, claim] {
          if (!SettingsPanel || !Holds(*SettingsPanel, claim)) return;
          SettingsPanel->SetActive(false);
          if (SettingsBg) FadeOut(*SettingsBg, {});
        }));
  }
  Ads_Calling_Manager::HideMediumBanner1(engine);
  Ads_Calling_Manager::ShowBanner2(engine);
  Ads_Calling_Manager::ShowInterstitial(engine);
}
