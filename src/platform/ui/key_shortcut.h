// KeyShortcut: a keyboard key that works a Button on the same object as a press would.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace platform {

class Button;

// Lets a key ("e", "space", "return", any name Input knows) press the Button on this object.
// When the key goes down while the button is interactable, on an enabled canvas, on screen and
// not covered by another element at its centre, the button gets the same pointer-down a press
// there would give it; when the key goes up it gets the release and the click (the click only
// while it is still interactable). A held key is let go when this component is disabled. The
// back end draws the key's name on the button.
class KeyShortcut : public Component {
 public:
  std::string key;

  // True while the key holds the button down.
  bool IsHeld() const { return held_; }

  void Update() override;
  void OnDisable() override;

 private:
  // The button when a press by key would reach it now, else null.
  Button* ReachableButton() const;
  void Let(bool click);

  bool held_ = false;
};

}  // namespace platform
