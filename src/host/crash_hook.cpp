#include "host/crash_hook.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/log.h"

namespace crew {

namespace {

// The hook that watches database opens. SQLite's automatic extensions run for every connection
// the process opens and take no argument of ours, so the hook is found here.
CrashHook* watching = nullptr;

// The automatic extension, as SQLite registers it.
using EntryPoint = void (*)();

}  // namespace

CrashHook::~CrashHook() {
  StopWatchingOpens();
}

void CrashHook::WatchLog(platform::Log& log) {
  log.AddSink([this](const platform::LogLine& line) { Pass("the log line '" + line.text + "'"); });
}

void CrashHook::WatchDatabaseOpens() {
  if (watchingOpens_) return;
  watching = this;
  watchingOpens_ = true;
  sqlite3_auto_extension(reinterpret_cast<EntryPoint>(&CrashHook::OnDatabaseOpen));
}

void CrashHook::StopWatchingOpens() {
  if (!watchingOpens_) return;
  sqlite3_cancel_auto_extension(reinterpret_cast<EntryPoint>(&CrashHook::OnDatabaseOpen));
  if (watching == this) watching = nullptr;
  watchingOpens_ = false;
}

int CrashHook::OnDatabaseOpen(sqlite3* db, const char** /*error*/,
                              const sqlite3_api_routines* /*api*/) {
  if (watching != nullptr) sqlite3_commit_hook(db, &CrashHook::OnCommit, watching);
  return SQLITE_OK;
}

int CrashHook::OnCommit(void* hook) {
  // Called before the commit is written: a kill here loses this write and keeps every earlier one.
  static_cast<CrashHook*>(hook)->Pass("a preferences write");
  return 0;  // let the commit go ahead
}

void CrashHook::Pass(const std::string& what) {
  ++passed_;
  if (passed_ == killAt_) KillNow("checkpoint " + std::to_string(passed_) + ", at " + what);
}

void CrashHook::KillNow(const std::string& why) {
  std::fprintf(stderr, "[crash] killed by SIGKILL at %s\n", why.c_str());
  ::kill(::getpid(), SIGKILL);
  std::_Exit(137);  // not reached: SIGKILL cannot be caught
}

}  // namespace crew
