/*
 * Checks how held direction keys become a joystick vector, using tables of key names and key
 * combinations. Names are normalized before they are mapped to a direction, and the held
 * directions are then combined into a stick no longer than 1. The last part covers the change
 * result and releasing everything.
 */
#include "platform/input/movement_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/input/key_code.h"

namespace {

using platform::MoveKey;

TEST(MovementKeys, KeysByNameAndTheStickTheyMake) {
  struct Name {
    const char* name;
    std::optional<MoveKey> key;
  } names[] = {
      {"w", MoveKey::Forward}, {"UpArrow", MoveKey::Forward},
      {"s", MoveKey::Back},    {"Down", MoveKey::Back},
      {"a", MoveKey::Left},    {"left", MoveKey::Left},
      {"D", MoveKey::Right},   {"right", MoveKey::Right},
      {"e", std::nullopt},     {"space", std::nullopt},
      {"", std::nullopt},      {"wa", std::nullopt},
  };
  for (const Name& n : names) {
    EXPECT_EQ(platform::MoveKeyOf(platform::NormalizeKeyName(n.name)), n.key) << n.name;
  }

  struct Held {
    bool forward, back, left, right;
    float x, y;
  } sticks[] = {
      {true, false, false, false, 0, 1},
      {false, true, false, false, 0, -1},
      {false, false, true, false, -1, 0},
      {true, true, false, false, 0, 0},  // opposite keys cancel
      {true, false, false, true, 0.70710677f, 0.70710677f},
      {true, true, true, false, -1, 0},
      {false, false, false, false, 0, 0},
  };
  // A new tracker for each row keeps keys from carrying over. In the row with forward, back and
  // left, the opposing pair cancels before scaling, so left keeps its full -1.
  for (const Held& h : sticks) {
    platform::MovementKeys keys;
    keys.Set(MoveKey::Forward, h.forward);
    keys.Set(MoveKey::Back, h.back);
    keys.Set(MoveKey::Left, h.left);
    keys.Set(MoveKey::Right, h.right);
    EXPECT_NEAR(keys.Joystick().x, h.x, 1e-6f);
    EXPECT_NEAR(keys.Joystick().y, h.y, 1e-6f);
    // The tracker must agree exactly with the stateless function given the same four flags.
    EXPECT_EQ(keys.Joystick(), platform::JoystickFromKeys(h.forward, h.back, h.left, h.right));
  }

  platform::MovementKeys keys;
  EXPECT_TRUE(keys.Set(MoveKey::Left, true));
  EXPECT_FALSE(keys.Set(MoveKey::Left, true)) << "holding a held key changes nothing";
  keys.ReleaseAll();
  EXPECT_FALSE(keys.Held(MoveKey::Left));
  EXPECT_EQ(keys.Joystick(), platform::Vector2(0, 0));
}

}  // namespace
