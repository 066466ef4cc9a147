#pragma once
// Runs part of a test as an ordinary user, in a child process: permission checks that root
// passes (a read-only folder, an unreadable one) then bind, whoever runs the tests. As root the
// child becomes "nobody"; otherwise it keeps the caller's own, already unprivileged, identity.
//
//   const int status = RunUnprivileged([] { ...; return ok ? 0 : 1; });
//   if (status == kNoUnprivilegedUser) GTEST_SKIP() << "no unprivileged user to run as";
//   EXPECT_EQ(status, 0);
//
// The body runs in the child only: it reports through its return value (and stderr, which the
// test's output shows), never through test assertions. Files it makes must be in a folder that
// user may write, such as one it creates under the system's temporary folder.

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

// The child could not drop root's privileges: there is no "nobody" user here.
constexpr int kNoUnprivilegedUser = 125;
// The child did not end by returning from its body (a crash, a signal).
constexpr int kChildDidNotFinish = 126;

inline int RunUnprivileged(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return kChildDidNotFinish;
  if (child == 0) {
    if (::geteuid() == 0) {
      const passwd* nobody = ::getpwnam("nobody");
      if (nobody == nullptr || nobody->pw_uid == 0) ::_exit(kNoUnprivilegedUser);
      // Group first: once the user changes, changing the group is no longer allowed.
      if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
        ::_exit(kNoUnprivilegedUser);
    }
    ::_exit(body());
  }
  int status = 0;
  pid_t waited = 0;
  do waited = ::waitpid(child, &status, 0);
  while (waited < 0 && errno == EINTR);
  if (waited < 0) return kChildDidNotFinish;
  return WIFEXITED(status) ? WEXITSTATUS(status) : kChildDidNotFinish;
}
