// RunUnprivileged: runs a test body in a forked child that really cannot write where its
// permissions say no. Root writes anywhere, so as root the child first becomes "nobody".
#pragma once

#include <grp.h>
#include <unistd.h>

#include "common/temp_folder.h"

namespace crewtest {

// The exit status RunUnprivileged gives when the child could not drop its privileges.
inline constexpr int kCannotDropPrivileges = 99;

// Runs body (returning an int status) in a child process without root's powers. The folders the
// body uses must be reachable by everyone (chmod 0755 on the test folder).
template <typename Body>
int RunUnprivileged(Body body) {
  return RunInChild([&] {
    if (::geteuid() == 0) {
      constexpr uid_t kNobody = 65534;
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        return kCannotDropPrivileges;
    }
    return body();
  });
}

}  // namespace crewtest
