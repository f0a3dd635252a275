/*
 * Keeps one message with a countdown: Show sets both, and Advance, given the elapsed seconds,
 * clears the text when time runs out.
 */
#include "sdl/screen_notice.h"

namespace crewsdl {

std::string LinkFailureNotice(const std::string& url) {
  return "Could not open a web browser. Please visit this address:\n" + url;
}

void ScreenNotice::Show(std::string text, float seconds) {
  text_ = std::move(text);
  left_ = seconds;
}

bool ScreenNotice::Advance(float seconds) {
  if (text_.empty()) return false;
  left_ -= seconds;
  if (left_ > 0) return false;
  text_.clear();
  return true;
}

}  // namespace crewsdl
