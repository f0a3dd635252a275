// The engine log: info, warning and error lines to stderr, with the last lines kept for dumps;
// debug lines (per-frame chatter) only when switched on.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error, Debug };

// One line of the engine log.
struct LogLine {
  LogLevel level;
  std::string text;
};

// The engine log. Lines go to stderr as "[I] text", "[W] text" or "[E] text" (unless muted) and
// the most recent ones are kept in memory for state dumps and tests. Debug lines ("[D] text") are
// dropped unless SetDebug(true): written every frame, they would push everything else out of the
// kept lines.
class Log {
 public:
  explicit Log(std::size_t keep = 200) : keep_(keep) {}

  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Debug(std::string_view text) {
    if (debug_) Write(LogLevel::Debug, text);
  }
  void Write(LogLevel level, std::string_view text);

  // Stops or resumes echoing to stderr (tests keep the in-memory lines either way).
  void SetEcho(bool echo) { echo_ = echo; }
  // Keeps and echoes debug lines too (off by default).
  void SetDebug(bool debug) { debug_ = debug; }
  bool DebugEnabled() const { return debug_; }
  const std::deque<LogLine>& Lines() const { return lines_; }
  // True when some kept line of the level contains the text.
  bool Contains(std::string_view text, LogLevel level) const;
  bool Contains(std::string_view text) const;
  std::size_t Count(LogLevel level) const;
  void Clear() { lines_.clear(); }
  // Extra listeners (the desktop console, the event log) see every line.
  void AddSink(std::function<void(const LogLine&)> sink) { sinks_.push_back(std::move(sink)); }

 private:
  std::size_t keep_;
  bool echo_ = true;
  bool debug_ = false;
  std::deque<LogLine> lines_;
  std::vector<std::function<void(const LogLine&)>> sinks_;
};

}  // namespace platform
