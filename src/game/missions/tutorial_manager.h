// TutorialManager: the first-run tutorial — welcome, blood colour, look around, move around.
#pragma once

#include <vector>

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class SwipeDetector;

// Opens the first first-run step not yet done.
class TutorialManager : public platform::Component {
 public:
  // The first-run steps, in order.
  enum class Step { None, Welcome, BloodColor, LookAround, MoveAround };

  platform::Ref<SwipeDetector> _swipe;
  std::vector<platform::Ref<platform::SceneObject>> Props;

  void Start() override;  // the swipe detector goes inactive

  // The first step not yet done, from the game record's flags.
  Step NextStep() const;
  void Init();
  void EnableProps();
  void DisableProps();

  static void Describe(platform::ClassBuilder<TutorialManager>& b);

 private:
  bool lookStarted_ = false;  // Init opened the look-around step (its swipe detector stays on)
};
