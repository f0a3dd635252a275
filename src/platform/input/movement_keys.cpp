/*
 * Maps key names to four walking directions, keeps which are held, and derives the stick from
 * those flags on request.
 */
#include "platform/input/movement_keys.h"

#include <cmath>

namespace platform {

std::optional<MoveKey> MoveKeyOf(std::string_view keyName) {
  if (keyName == "w" || keyName == "up") return MoveKey::Forward;
  if (keyName == "s" || keyName == "down") return MoveKey::Back;
  if (keyName == "a" || keyName == "left") return MoveKey::Left;
  if (keyName == "d" || keyName == "right") return MoveKey::Right;
  return std::nullopt;
}

Vector2 JoystickFromKeys(bool forward, bool back, bool left, bool right) {
  Vector2 v{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f),
            (forward ? 1.0f : 0.0f) - (back ? 1.0f : 0.0f)};
  // Forward and right give (1, 1) with length 1.414, scaled to about (0.707, 0.707); cancelled
  // keys give length 0, which must not be divided by.
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  return length > 0.0f ? v / length : v;
}

bool MovementKeys::Set(MoveKey key, bool down) {
  bool& held = held_[static_cast<int>(key)];
  // A repeated key down changes nothing and reports false.
  if (held == down) return false;
  held = down;
  return true;
}

void MovementKeys::ReleaseAll() {
  for (bool& held : held_) held = false;
}

Vector2 MovementKeys::Joystick() const {
  // The indexes follow MoveKey's values.
  return JoystickFromKeys(held_[0], held_[1], held_[2], held_[3]);
}

}  // namespace platform
