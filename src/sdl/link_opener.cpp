/*
 * Starts the opener program for an address and learns from the way it ends whether that worked.
 * Open records each start in children_, Reap collects those that ended, and Ended turns an early
 * bad end into an entry in failures_. Nothing watches in between, so ends are noticed only when
 * TakeFailures, WaitAll or the destructor runs.
 */
#include "sdl/link_opener.h"

#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/app/spawn.h"
#include "platform/log.h"

namespace crewsdl {

LinkOpener::LinkOpener(platform::Log& log, std::string program)
    : log_(log), program_(std::move(program)) {}

LinkOpener::~LinkOpener() {
  Reap(false);
  if (children_.empty()) return;
  // Starts still running are reaped in the background; without a thread they stay zombies
  // until the game ends.
  for (const Child& c : children_) platform::ReapInBackground(c.pid);
}

bool LinkOpener::Open(const std::string& url) {
  if (!platform::IsOpenableUrl(url)) {
    log_.Error("Refused to open \"" + platform::PrintableText(url) +
               "\": only http and https addresses open");
    return false;
  }
  int rc = 0;
  const pid_t pid = platform::SpawnProgram(program_, url, rc);
  if (pid == 0) {
    // No process exists here, so the failure is recorded at once instead of by Reap.
    failures_.push_back({url, "cannot start " + program_ + ": " + std::strerror(rc)});
    return false;
  }
  children_.push_back({pid, url, std::chrono::steady_clock::now()});
  log_.Info("Opening " + url + " with " + program_);
  return true;
}

platform::UrlOpener LinkOpener::Opener() {
  return [this](const std::string& url) { return Open(url); };
}

std::vector<LinkFailure> LinkOpener::TakeFailures() {
  Reap(false);
  std::vector<LinkFailure> out;
  // The swap empties failures_, so each failure is handed out once.
  out.swap(failures_);
  return out;
}

void LinkOpener::WaitAll() {
  Reap(true);
}

void LinkOpener::Reap(bool wait) {
  for (std::size_t i = 0; i < children_.size();) {
    int status = 0;
    pid_t done = 0;
    do {
      // With WNOHANG a result of 0 means still running; without it the call blocks until the child
      // ends. A signal can interrupt the wait, hence the retry.
      done = ::waitpid(children_[i].pid, &status, wait ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == 0) {
      ++i;  // still running
      continue;
    }
    // done < 0: someone else reaped it (SIGCHLD ignored); nothing is known of how it went.
    if (done > 0) Ended(children_[i], status);
    // The next child moves into slot i, so i stays as it is.
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void LinkOpener::Ended(const Child& child, int status) {
  const std::chrono::duration<double> ran = std::chrono::steady_clock::now() - child.started;
  if (ran.count() > kHandOverSeconds) return;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  std::string reason = program_;
  if (WIFEXITED(status)) {
    reason += " ended with status " + std::to_string(WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    reason += std::string(" was stopped by signal ") + std::to_string(WTERMSIG(status));
  } else {
    reason += " ended abnormally";
  }
  failures_.push_back({child.url, reason});
}

}  // namespace crewsdl
