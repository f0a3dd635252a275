// Starting an outside program (the system browser's opener) safely: an argument vector, never a
// shell.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace platform {

// Starts `program argument` through posix_spawnp with stdin and stdout on /dev/null and default
// signal handling, whatever the game set. The child's pid, or 0 with the error code in rc. The
// caller reaps the child.
pid_t SpawnProgram(const std::string& program, const std::string& argument, int& rc);

// Waits for the child in a background thread, so it does not stay a zombie. False when no
// thread could be started.
bool ReapInBackground(pid_t child);

// A short copy of outside text (an address, a file name) that is safe to put in a log line:
// control characters become '?', and more than 80 characters end in "...".
std::string PrintableText(std::string_view text);

}  // namespace platform
