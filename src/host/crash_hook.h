// CrashHook: the crash tests' way to stop a headless run as a killed game stops, at a chosen
// point inside a frame.
#pragma once

#include <string>

#include "platform/fwd.h"

struct sqlite3;
struct sqlite3_api_routines;

namespace crew {

// Counts the checkpoints of a run and kills the process with SIGKILL at the chosen one: nothing
// is flushed, closed or destroyed, as when the system kills the game. A checkpoint is a line of
// the engine log or a preferences write just before it commits. Every save of the save file
// logs its path before it writes, so a kill can land between any two writes of the save file
// and the preferences, also between two writes of one frame.
class CrashHook {
 public:
  // killAt: the checkpoint, counted from 1 since the start of the run, at which the process
  // kills itself; 0 only counts.
  explicit CrashHook(long killAt) : killAt_(killAt) {}
  ~CrashHook();
  CrashHook(const CrashHook&) = delete;
  CrashHook& operator=(const CrashHook&) = delete;

  // Counts the lines of log. The hook must outlive the log.
  void WatchLog(platform::Log& log);
  // Counts the commits of every SQLite database opened from now until StopWatchingOpens (the
  // preferences, opened while the game boots). The hook must outlive those databases. One hook
  // at a time may watch opens.
  void WatchDatabaseOpens();
  void StopWatchingOpens();

  // The checkpoints passed so far.
  long Checkpoints() const { return passed_; }

  // Writes one line on stderr saying why, then kills this process with SIGKILL.
  [[noreturn]] static void KillNow(const std::string& why);

 private:
  static int OnDatabaseOpen(sqlite3* db, const char** error, const sqlite3_api_routines* api);
  static int OnCommit(void* hook);
  // One checkpoint passes; the chosen one kills.
  void Pass(const std::string& what);

  long killAt_;
  long passed_ = 0;
  bool watchingOpens_ = false;
};

}  // namespace crew
