// TextAnimation: types a label's text out letter by letter.
#pragma once

#include <string>

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

// On its first frame takes the label's text, clears the label and shows one more letter after
// every revealSpeed seconds of game time, once.
class TextAnimation : public platform::Component {
 public:
  platform::Ref<platform::Text> textComponent;
  float revealSpeed = 0.1f;  // seconds after each revealed length
  std::string fullText;
  std::string currentText;

  void Start() override;  // starts RevealText

  platform::Routine RevealText();

  static void Describe(platform::ClassBuilder<TextAnimation>& b);
};
