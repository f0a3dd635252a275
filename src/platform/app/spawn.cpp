/*
 * Starts a child process with a fixed two-entry argument vector, reaps it on a detached thread,
 * and cleans outside text for the log.
 */
#include "platform/app/spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <system_error>
#include <thread>

extern char** environ;

namespace platform {

pid_t SpawnProgram(const std::string& program, const std::string& argument, int& rc) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigset_t defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGCHLD);
  // A spawned program inherits blocked and ignored signals, so the mask is emptied and SIGPIPE and
  // SIGCHLD go back to their defaults.
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // argv takes pointers to non-const char, hence the local copies.
  std::string arg0 = program;
  std::string arg1 = argument;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t child = 0;
  // The error comes back as the return value, not in errno.
  rc = posix_spawnp(&child, program.c_str(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? child : 0;
}

bool ReapInBackground(pid_t child) {
  try {
    std::thread([child] {
      int status = 0;
      // Only an interrupted wait is retried; any other error ends the thread.
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

std::string PrintableText(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 80)) {
    // Without the unsigned cast, UTF-8 bytes from 0x80 up would be negative where char is signed
    // and turn into '?'.
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (text.size() > 80) out += "...";
  return out;
}

}  // namespace platform
