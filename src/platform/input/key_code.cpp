/*
 * Gives each key one spelling, so that a key asked for by code and one asked for by name end in
 * the same string. KeyName goes from code to name, and NormalizeKeyName brings a written name to
 * that form.
 */
#include "platform/input/key_code.h"

#include <cctype>

namespace platform {

std::string KeyName(KeyCode key) {
  const int k = static_cast<int>(key);
  // The three range tests rely on the enum listing letters, digits and function keys without gaps
  // and in order: F3 lies 2 after F1, so it gives "f3".
  if (key >= KeyCode::A && key <= KeyCode::Z) {
    return std::string(1, static_cast<char>('a' + (k - static_cast<int>(KeyCode::A))));
  }
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) {
    return std::string(1, static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0))));
  }
  if (key >= KeyCode::F1 && key <= KeyCode::F12) {
    std::string name = "f";
    name += std::to_string(k - static_cast<int>(KeyCode::F1) + 1);
    return name;
  }
  switch (key) {
    case KeyCode::Space:
      return "space";
    case KeyCode::Return:
      return "return";
    case KeyCode::Escape:
      return "escape";
    case KeyCode::Tab:
      return "tab";
    case KeyCode::Backspace:
      return "backspace";
    case KeyCode::LeftShift:
      return "left shift";
    case KeyCode::RightShift:
      return "right shift";
    case KeyCode::LeftControl:
      return "left ctrl";
    case KeyCode::RightControl:
      return "right ctrl";
    case KeyCode::LeftAlt:
      return "left alt";
    case KeyCode::RightAlt:
      return "right alt";
    case KeyCode::UpArrow:
      return "up";
    case KeyCode::DownArrow:
      return "down";
    case KeyCode::LeftArrow:
      return "left";
    case KeyCode::RightArrow:
      return "right";
    // None ends here, as does a code added to the enum without a case or range above.
    default:
      return "";
  }
}

std::string NormalizeKeyName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold.
  for (char ch : name) out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (out == "enter") return "return";
  if (out == "esc") return "escape";
  if (out == "uparrow") return "up";
  if (out == "downarrow") return "down";
  if (out == "leftarrow") return "left";
  if (out == "rightarrow") return "right";
  return out;
}

}  // namespace platform
