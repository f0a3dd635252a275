#include "game/analytics/logger.h"

#include <locale.h>

#include <clocale>
#include <ctime>

#include "game/core/data_folder.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/io/files.h"

namespace {

// The event log's switch of one engine (an engine context).
struct EventLogSwitch {
  bool activated = true;
};

}  // namespace

bool& Logger::IsActivated(platform::Engine& engine) {
  return engine.Context<EventLogSwitch>().activated;
}

void Logger::Log(platform::Engine& engine, std::string_view typeName, std::string_view message) {
  if (!IsActivated(engine)) return;
  std::string line;
  line.reserve(32 + typeName.size() + message.size());
  line += "[";
  line += Now();
  line += "]";
  line += typeName;
  line += " - ";
  line += message;
  const std::string path = LogPath(engine);
  // A failed rotation keeps appending to the full file rather than lose the line.
  (void)platform::RotateWhenFull(path, RotatedLogPath(engine), kMaxBytes, line.size() + 1);
  // A failed write loses the line; AppendLine closes the file in every case.
  (void)platform::AppendLine(path, line);
}

std::string Logger::LogPath(platform::Engine& engine) {
  return platform::PathCombine(DataFolderOf(engine), kFileName);
}

std::string Logger::RotatedLogPath(platform::Engine& engine) {
  return platform::PathCombine(DataFolderOf(engine), kRotatedFileName);
}

std::string Logger::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[128];
  std::size_t n = 0;
  // The user's own date and time format, whatever locale the process itself runs in.
  if (locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0))) {
    n = strftime_l(text, sizeof text, "%x %X", &local, user);
    freelocale(user);
  }
  if (n == 0) n = std::strftime(text, sizeof text, "%x %X", &local);
  return std::string(text, n);
}

void LogSettings::Awake() {
  Logger::IsActivated(GetEngine()) = isActive;
  const std::string path = Logger::LogPath(GetEngine());
  if (!platform::FileExists(path)) (void)platform::CreateEmptyFile(path);
}

void LogSettings::Describe(platform::ClassBuilder<LogSettings>& b) {
  b.Field("isActive", &LogSettings::isActive);
}
