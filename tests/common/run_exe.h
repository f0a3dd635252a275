// RunExe: runs the cleanup-crew executable as a child process (argument vector, no shell).
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace crewtest {

// Runs the game's executable with args; stderr goes to stderrFile ("" discards it). Returns the
// exit code, -1 when it could not start, -2 when it died of a signal.
inline int RunExe(const std::vector<std::string>& args, const std::string& stderrFile = "") {
  std::vector<std::string> full = {CREW_EXE};
  full.insert(full.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : full) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  const char* err = stderrFile.empty() ? "/dev/null" : stderrFile.c_str();
  posix_spawn_file_actions_addopen(&fa, 2, err, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

}  // namespace crewtest
