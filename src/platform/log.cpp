/*
 * Turns written text into a LogLine, echoes it unless muted, hands it to the sinks in the order
 * they were added and then stores it in a deque trimmed from the front, which the searches and the
 * count scan.
 */
#include "platform/log.h"

#include <algorithm>
#include <cstdio>

namespace platform {

// The debug switch is tested in Debug(), so a direct call with LogLevel::Debug is written
// regardless.
void Log::Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  if (echo_) {
    const char* tag = level == LogLevel::Info      ? "[I] "
                      : level == LogLevel::Warning ? "[W] "
                      : level == LogLevel::Error   ? "[E] "
                                                   : "[D] ";
    // A string_view need not end in a null, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
  }
  // Sinks run before the move below, while line still holds its text.
  for (auto& sink : sinks_) sink(line);
  lines_.push_back(std::move(line));
  while (lines_.size() > keep_) lines_.pop_front();
}

bool Log::Contains(std::string_view text, LogLevel level) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(text) != std::string::npos;
  });
}

bool Log::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

std::size_t Log::Count(LogLevel level) const {
  return static_cast<std::size_t>(std::count_if(
      lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace platform
