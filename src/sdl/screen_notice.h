// ScreenNotice: a message of the desktop back end shown over the game for some seconds.
#pragma once

#include <string>

namespace crewsdl {

// Seconds a notice about an address that did not open stays on screen.
inline constexpr float kLinkNoticeSeconds = 15.0f;

// The text shown when an address could not be opened in a browser: what happened and the
// address, so the player can type it in themselves.
std::string LinkFailureNotice(const std::string& url);

// One message at a time: a new one replaces the old and restarts the count.
class ScreenNotice {
 public:
  void Show(std::string text, float seconds);
  // Counts seconds of real time down; true when the text changed (it went).
  bool Advance(float seconds);
  // The message, empty when none is shown.
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  float left_ = 0;
};

}  // namespace crewsdl
