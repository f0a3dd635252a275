// The keys that walk the player, shared by every front end that reads a keyboard (the desktop
// window, the headless runner's key steps), so a key walks the same way everywhere.
#pragma once

#include <optional>
#include <string_view>

#include "platform/math.h"

namespace platform {

// A walking direction of the movement keys; the values index MovementKeys' held keys.
enum class MoveKey { Forward = 0, Back = 1, Left = 2, Right = 3 };

// The direction a key walks, by its canonical name (see NormalizeKeyName): "w" and "up"
// forward, "s" and "down" back, "a" and "left" left, "d" and "right" right; nothing for any
// other key. These keys drive the virtual joystick and are not passed to Input as keys.
std::optional<MoveKey> MoveKeyOf(std::string_view keyName);

// The walking stick for the held movement keys (x right, y forward): opposite keys cancel, a
// diagonal has length 1.
Vector2 JoystickFromKeys(bool forward, bool back, bool left, bool right);

// MovementKeys: which movement keys are held, and the joystick value they give together.
class MovementKeys {
 public:
  // Marks a direction held or let go; true when that changed what is held.
  bool Set(MoveKey key, bool down);
  void ReleaseAll();
  bool Held(MoveKey key) const { return held_[static_cast<int>(key)]; }
  Vector2 Joystick() const;

 private:
  bool held_[4] = {false, false, false, false};
};

}  // namespace platform
