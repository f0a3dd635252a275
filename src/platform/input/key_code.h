// KeyCode: the keyboard keys the game and the back ends name, and their canonical names.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Keys with a fixed code. Any other key can still be injected and polled by name.
// clang-format off
enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// clang-format on

// The canonical name of a key: "a", "7", "space", "return", "escape", "left shift", "up", "f1".
std::string KeyName(KeyCode key);
// Canonical form of a key name: lower case, with the aliases "enter" -> "return",
// "esc" -> "escape", "uparrow" -> "up" (and the other arrows) mapped.
std::string NormalizeKeyName(std::string_view name);

}  // namespace platform
