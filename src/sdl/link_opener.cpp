#include "sdl/link_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/log.h"

extern char** environ;

namespace crewsdl {

namespace {

// A short copy of an address that is safe to put in a log line.
std::string Printable(const std::string& text) {
  std::string out;
  for (char c : text.substr(0, 80)) {
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (text.size() > 80) out += "...";
  return out;
}

// Starts program with the one argument; the child's pid, or 0 with errno-style code in rc.
pid_t Spawn(const std::string& program, const std::string& argument, int& rc) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // The child starts with default signal handling and nothing blocked, whatever the game set.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigset_t defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGCHLD);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::string arg0 = program;
  std::string arg1 = argument;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t child = 0;
  rc = posix_spawnp(&child, program.c_str(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? child : 0;
}

}  // namespace

LinkOpener::LinkOpener(platform::Log& log, std::string program)
    : log_(log), program_(std::move(program)) {}

LinkOpener::~LinkOpener() {
  Reap(false);
  if (children_.empty()) return;
  std::vector<pid_t> pids;
  for (const Child& c : children_) pids.push_back(c.pid);
  try {
    std::thread([pids] {
      for (pid_t pid : pids) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread: the starts stay zombies until the game ends.
  }
}

bool LinkOpener::Open(const std::string& url) {
  if (!platform::IsOpenableUrl(url)) {
    log_.Error("Refused to open \"" + Printable(url) + "\": only http and https addresses open");
    return false;
  }
  int rc = 0;
  const pid_t pid = Spawn(program_, url, rc);
  if (pid == 0) {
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
      done = ::waitpid(children_[i].pid, &status, wait ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == 0) {
      ++i;  // still running
      continue;
    }
    // done < 0: someone else reaped it (SIGCHLD ignored); nothing is known of how it went.
    if (done > 0) Ended(children_[i], status);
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
