// DelayedCounter: a figure on a text label that counts up from a start to an end value.
#pragma once

#include <functional>
#include <string>

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace platform {
class Animator;
}  // namespace platform

// On a text label's object; the result panels count their money and stars with it.
class DelayedCounter : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> ParticleObj;  // optional
  float countingDelay = 0.1f;                        // real seconds per shown value
  platform::Ref<platform::Text> textUi;
  platform::Ref<platform::Animator> animator;  // optional
  platform::Ref<platform::AudioSource> audioSfx;
  std::function<void()> onComplete;

  void Start() override;  // takes the label and audio source of its own object

  // Shows prefix ("+$" for cash, else "+") and the figure from start up to end, one value every
  // countingDelay real seconds in steps of max(1, (end - start) / 50), then end itself, then runs
  // callback. A new count replaces one still running.
  void StartCounting(bool iscash, int start, int end, std::function<void()> callback = {});

  // Shows label (or, with showParent, its parent) and counts it from `from` to `to` with the
  // label's counter, then runs then; a label without its counter shows the final figure at once
  // (with a warning) and goes on, so that a result panel's buttons always come.
  static void CountOn(const platform::Ref<platform::Text>& label, bool showParent, bool iscash,
                      int from, int to, std::function<void()> then);
  // A figure as the counters show it: "+$" and the value for cash, "+" and the value otherwise.
  static std::string FigureText(bool iscash, int value);

  static void Describe(platform::ClassBuilder<DelayedCounter>& b);

 private:
  void TakeOwnParts();
  platform::Routine Count(bool iscash, int start, int end);
  void Finish(bool iscash, int end);
  platform::RoutineHandle count_;
  bool taken_ = false;
};
