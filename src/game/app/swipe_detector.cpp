/*
 * Measures the distance between a press and its release and, when it is long enough, records the
 * look-around step as done and swaps the panels. Update polls the pointer each frame; the press
 * stores the start, the release stores the end and triggers the check. After a successful swipe
 * the component switches its own object off.
 */
#include "game/app/swipe_detector.h"

#include <glm/geometric.hpp>

#include "game/core/game_data.h"
#include "game/persistence/file_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"

void SwipeDetector::Update() {
  DetectSwipe();
}

void SwipeDetector::DetectSwipe() {
  GetLog().Debug("swipe update");  // every frame: debug lines only
  const platform::Input& input = GetEngine().GetInput();
  if (input.GetMouseButtonDown(0)) {
    startTouchPosition = input.MousePosition();
    swipeDetected = false;
  } else if (input.GetMouseButtonUp(0)) {
    endTouchPosition = input.MousePosition();
    // Set after a short movement too, so it means "this press has been evaluated", not "a swipe
    // was found"; the next press clears it.
    if (!swipeDetected) {
      CheckSwipeDirection();
      swipeDetected = true;
    }
  }
}

// Any direction counts; only the length of the movement matters.
void SwipeDetector::CheckSwipeDirection() {
  // The limit itself counts: with the default 100, a move of 60 across and 80 up is exactly 100
  // long and passes.
  if (glm::distance(startTouchPosition, endTouchPosition) < minimumSwipeDistance) return;
  platform::Engine& engine = GetEngine();
  GetLog().Info("Swipe detected");
  // The flag has to be set before SaveData, so that it is in place when the data is written.
  GameData::Instance(engine).ShowLook = true;
  FileManager::SaveData(engine);
  if (UIManager* ui = UIManager::Find(engine)) {
    ui->HideLookAroundPanel();
    ui->ShowMoveAroundPanel();
  }
  Object().SetActive(false);
}

void SwipeDetector::Describe(platform::ClassBuilder<SwipeDetector>& b) {
  b.Field("startTouchPosition", &SwipeDetector::startTouchPosition)
      .Field("endTouchPosition", &SwipeDetector::endTouchPosition)
      .Field("swipeDetected", &SwipeDetector::swipeDetected)
      .Field("minimumSwipeDistance", &SwipeDetector::minimumSwipeDistance)
      .Method("CheckSwipeDirection", &SwipeDetector::CheckSwipeDirection);
}
