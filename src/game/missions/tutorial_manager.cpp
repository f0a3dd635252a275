/*
 * Opens one step of the first-run tutorial per call of Init. NextStep derives the step from flags
 * in the game record, and Init opens the matching panel through the UI manager. The flags are only
 * read here, so Init reopens the same step until its flag has been set elsewhere. Start and Init
 * may run in either order; lookStarted_ is what lets Start see that Init came first.
 */
#include "game/missions/tutorial_manager.h"

#include "game/app/swipe_detector.h"
#include "game/core/game_data.h"
#include "game/ui/ui_manager.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"

namespace {

constexpr float kPanelBgOpacity = 0.35f;

void SetAllShown(const std::vector<platform::Ref<platform::SceneObject>>& objects, bool shown) {
  for (const platform::Ref<platform::SceneObject>& object : objects) {
    if (platform::SceneObject* target = object.Get()) target->SetActive(shown);
  }
}

// Needs both objects: if the background or the panel is unset, nothing opens.
void OpenOverBackground(UIManager& ui, const platform::Ref<platform::SceneObject>& panel) {
  platform::SceneObject* bg = ui.blackBg.Get();
  platform::SceneObject* shown = panel.Get();
  if (bg != nullptr && shown != nullptr) ui.OpenPanelWithBg(*bg, *shown, kPanelBgOpacity, false);
}

}  // namespace

// The swipe detector waits for the look-around step. The scene controller may already have
// opened that step in its own first frame, which can come before this one.
void TutorialManager::Start() {
  if (lookStarted_) return;
  if (SwipeDetector* swipe = _swipe.Get()) swipe->Object().SetActive(false);
}

TutorialManager::Step TutorialManager::NextStep() const {
  const GameData& data = GameData::Instance(GetEngine());
  // The first unset flag wins, whatever the later ones hold: with showWelcome and ShowColors set
  // and ShowLook unset, the step is LookAround even if ShowMove is set.
  if (!data.showWelcome) return Step::Welcome;
  if (!data.ShowColors) return Step::BloodColor;
  if (!data.ShowLook) return Step::LookAround;
  if (!data.ShowMove) return Step::MoveAround;
  return Step::None;
}

void TutorialManager::Init() {
  UIManager* ui = UIManager::Find(GetEngine());
  switch (NextStep()) {
    case Step::Welcome:
      if (ui != nullptr) OpenOverBackground(*ui, ui->WelcomePanel);
      break;
    case Step::BloodColor:
      if (ui != nullptr) OpenOverBackground(*ui, ui->BloodSelectionPanel);
      break;
    case Step::LookAround:
      if (ui != nullptr) ui->ShowLookAroundPanel();
      // Set even without a UI manager, since the detector is switched on in that case too.
      lookStarted_ = true;
      if (SwipeDetector* swipe = _swipe.Get()) swipe->Object().SetActive(true);
      break;
    case Step::MoveAround:
      if (ui != nullptr) ui->ShowMoveAroundPanel();
      break;
    case Step::None:
      break;
  }
}

void TutorialManager::EnableProps() {
  SetAllShown(Props, true);
}

void TutorialManager::DisableProps() {
  SetAllShown(Props, false);
}

void TutorialManager::Describe(platform::ClassBuilder<TutorialManager>& b) {
  b.Field("_swipe", &TutorialManager::_swipe)
      .Field("Props", &TutorialManager::Props)
      .Method("EnableProps", &TutorialManager::EnableProps)
      .Method("DisableProps", &TutorialManager::DisableProps);
}
