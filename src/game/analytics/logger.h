// The local event log "EventLog.txt": tagged, time-stamped lines appended in the data folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "game/core/type_name.h"
#include "platform/fwd.h"
#include "platform/scene/component.h"

// The event log of each engine, in that engine's data folder (see DataFolderOf). Each line is
// "[" + local date and time + "]" + the writer's class name + " - " + the message, and the file
// is opened and closed for every line. The log keeps to 1 MiB: a line that would take it past
// that first moves the full file to "EventLog.1.txt" (replacing the one before) and starts a new
// file, so at most the last 2 MiB of lines are kept.
class Logger {
 public:
  static constexpr const char* kFileName = "EventLog.txt";
  static constexpr const char* kRotatedFileName = "EventLog.1.txt";
  static constexpr std::uint64_t kMaxBytes = std::uint64_t{1} << 20;

  // The engine's switch: while false nothing is written to its log. On until something sets it.
  static bool& IsActivated(platform::Engine& engine);

  // Appends a line tagged with the writer's class name to its engine's log.
  template <class T>
  requires std::is_base_of_v<platform::Component, T>
  static void Log(const T& writer, std::string_view message) {
    Log(writer.GetEngine(), ClassNameOf(typeid(T)), message);
  }
  // Appends a line tagged with typeName to the engine's log.
  static void Log(platform::Engine& engine, std::string_view typeName, std::string_view message);

  // The engine's log file, and where its previous part is kept.
  static std::string LogPath(platform::Engine& engine);
  static std::string RotatedLogPath(platform::Engine& engine);
  // The time stamp as lines show it: the local date and time in the user's locale (short date,
  // then long time).
  static std::string Now();
};

// Optional scene component: switches its engine's event log on or off and makes sure the file
// exists.
class LogSettings : public platform::Component {
 public:
  bool isActive = false;

  // Logger::IsActivated(engine) = isActive; an empty log file is created when there is none.
  void Awake() override;

  static void Describe(platform::ClassBuilder<LogSettings>& b);
};
