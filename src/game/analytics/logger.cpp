#include "game/analytics/logger.h"

#include <locale.h>

#include <clocale>
#include <ctime>

#include "platform/content/registry.h"
#include "platform/io/files.h"

namespace {

std::string& FolderSetting() {
  static std::string folder;
  return folder;
}

std::string LogPathIn(const std::string& folder) {
  return platform::PathCombine(folder, Logger::kFileName);
}

std::string FolderOrDefault(const std::string& fallback) {
  if (!Logger::Folder().empty()) return Logger::Folder();
  if (!fallback.empty()) return fallback;
  return platform::ResolveDataFolder("");
}

}  // namespace

void Logger::Log(std::string_view typeName, std::string_view message) {
  Write(typeName, message, std::string());
}

void Logger::Write(std::string_view typeName, std::string_view message,
                   const std::string& fallbackFolder) {
  if (!IsActivated) return;
  std::string line;
  line.reserve(32 + typeName.size() + message.size());
  line += "[";
  line += Now();
  line += "]";
  line += typeName;
  line += " - ";
  line += message;
  // A failed write loses the line; AppendLine closes the file in every case.
  (void)platform::AppendLine(LogPathIn(FolderOrDefault(fallbackFolder)), line);
}

void Logger::SetFolder(std::string folder) {
  FolderSetting() = std::move(folder);
}

const std::string& Logger::Folder() {
  return FolderSetting();
}

std::string Logger::LogPath() {
  return LogPathIn(FolderOrDefault(std::string()));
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

void Logger::ResetForTests() {
  IsActivated = true;
  FolderSetting().clear();
}

void LogSettings::Awake() {
  std::string folder = GetEngine().DataFolder();
  if (folder.empty()) folder = platform::ResolveDataFolder("");
  Logger::SetFolder(folder);
  Logger::IsActivated = isActive;
  const std::string path = Logger::LogPath();
  if (!platform::FileExists(path)) (void)platform::CreateEmptyFile(path);
}

void LogSettings::Describe(platform::ClassBuilder<LogSettings>& b) {
  b.Field("isActive", &LogSettings::isActive);
}
