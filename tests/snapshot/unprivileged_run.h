// Cases that root would make vacuous, run in a child process as a user the system may refuse: nobody when
// the tests run as root, whom no permission stops, else the user running them. And the word for a test that
// needs root, for the runs as another user to skip it with.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <string>

namespace snapshot_testing {

inline constexpr const char* kNeedsRoot =
    "gives files to another user, which only root may do: run the tests as root to check it";

inline bool runningAsRoot() {
  return ::geteuid() == 0;
}

namespace unprivileged_detail {

inline std::string systemReason(const char* step) {
  return std::string(step) + ": " + std::strerror(errno);
}

// Gives up root for good: groups, group and user, in that order, since the user's change takes the right
// to change the others. Empty when it worked, else what failed.
inline std::string dropRoot() {
  if (!runningAsRoot()) return {};
  const passwd* nobody = ::getpwnam("nobody");
  const uid_t user = nobody != nullptr ? nobody->pw_uid : 65534;
  const gid_t group = nobody != nullptr ? nobody->pw_gid : 65534;
  if (::setgroups(0, nullptr) != 0) return systemReason("setgroups");
  if (::setgid(group) != 0) return systemReason("setgid");
  if (::setuid(user) != 0) return systemReason("setuid");
  if (::geteuid() == 0 || ::setuid(0) == 0) return "the child is still root";
  return {};
}

inline void writeAll(int handle, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(handle, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

}  // namespace unprivileged_detail

// What the case returned in the child, for the test to compare with what it expects; when the child could
// not run it, or ended without saying all, a text that says so instead. The child ends at once after the
// case: nothing of the parent's, the test framework's included, runs down in it.
inline std::string runUnprivileged(const std::function<std::string()>& runCase) {
  int ends[2];
  if (::pipe(ends) != 0) return unprivileged_detail::systemReason("pipe");
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return unprivileged_detail::systemReason("fork");
  if (child == 0) {
    ::close(ends[0]);
    std::string report = unprivileged_detail::dropRoot();
    if (report.empty()) {
      try {
        report = runCase();
      } catch (const std::exception& failure) {
        report = std::string("the case threw: ") + failure.what();
      }
    }
    unprivileged_detail::writeAll(ends[1], report);
    ::_exit(0);
  }
  ::close(ends[1]);
  std::string report;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    report.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(ends[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    report += "\n(the child ended with status " + std::to_string(status) + ")";
  }
  return report;
}

}  // namespace snapshot_testing
