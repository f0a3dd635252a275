// The local event log "EventLog.txt": tagged, time-stamped lines appended in the data folder.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "game/core/type_name.h"
#include "platform/engine.h"
#include "platform/fwd.h"
#include "platform/scene/component.h"

// The event log; static only. Each line is "[" + local date and time + "]" + the writer's class
// name + " - " + the message, and the file is opened and closed for every line.
//
// The folder: the one given to SetFolder (the data manager and LogSettings set it from their
// engine); else, for a writer that is a component, its engine's data folder; else the default
// data folder.
class Logger {
 public:
  static constexpr const char* kFileName = "EventLog.txt";

  // While false nothing is written.
  static inline bool IsActivated = true;

  // Appends a line tagged with T's class name (type is the writer itself).
  template <class T>
  requires(!std::is_convertible_v<const T&, std::string_view>) static void Log(
      const T& type, std::string_view message) {
    std::string folder;
    if constexpr (std::is_base_of_v<platform::Component, T>) {
      if (Folder().empty()) folder = type.GetEngine().DataFolder();
    }
    (void)type;
    Write(ClassNameOf(typeid(T)), message, folder);
  }
  // Appends a line tagged with typeName.
  static void Log(std::string_view typeName, std::string_view message);

  static void SetFolder(std::string folder);
  static const std::string& Folder();
  // The log file's path in the folder in use.
  static std::string LogPath();
  // The time stamp as lines show it: the local date and time in the user's locale (short date,
  // then long time).
  static std::string Now();
  // Back to the start state: activated, no folder (tests).
  static void ResetForTests();

 private:
  static void Write(std::string_view typeName, std::string_view message,
                    const std::string& fallbackFolder);
};

// Optional scene component: switches the event log on or off and makes sure the file exists.
class LogSettings : public platform::Component {
 public:
  bool isActive = false;

  // Logger::IsActivated = isActive; the log folder is this engine's data folder; an empty log
  // file is created when there is none.
  void Awake() override;

  static void Describe(platform::ClassBuilder<LogSettings>& b);
};
