// LinkOpener: opens addresses in the desktop's browser with `xdg-open URL`, started through
// posix_spawnp with an argument vector (never a shell), and watches each start until it ends so
// that an address that did not open is noticed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/app/application.h"

namespace platform {
class Log;
}

namespace crewsdl {

// An address that did not open, and why.
struct LinkFailure {
  std::string url;
  std::string
      reason;  // "cannot start xdg-open: No such file or directory", "xdg-open ended with 4"
};

// Starts the opener program for addresses and reports the ones that failed: the program could not
// start, or it ended with a non-zero status or a signal within kHandOverSeconds (later it has
// handed the address to a browser, whose exit says nothing about the link).
class LinkOpener {
 public:
  static constexpr double kHandOverSeconds = 20.0;

  explicit LinkOpener(platform::Log& log, std::string program = "xdg-open");
  // Starts of the program still running are left to finish; a helper thread reaps them.
  ~LinkOpener();
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;

  // Starts the program for the address. An address platform::IsOpenableUrl refuses is logged
  // and not started (and is no failure to report: the content is at fault, not the desktop).
  // False when it was refused or could not start.
  bool Open(const std::string& url);
  // Open as the application's opener (platform::Application::SetUrlOpener); this object must
  // outlive its use.
  platform::UrlOpener Opener();

  // Reaps starts that ended, without waiting; the failures since the last call, oldest first.
  std::vector<LinkFailure> TakeFailures();
  // Waits until every start has ended, then reaps them (TakeFailures reports them).
  void WaitAll();
  // Starts still running.
  std::size_t Running() const { return children_.size(); }

 private:
  struct Child {
    pid_t pid = 0;
    std::string url;
    std::chrono::steady_clock::time_point started;
  };
  void Ended(const Child& child, int status);
  void Reap(bool wait);

  platform::Log& log_;
  std::string program_;
  std::vector<Child> children_;
  std::vector<LinkFailure> failures_;
};

}  // namespace crewsdl
