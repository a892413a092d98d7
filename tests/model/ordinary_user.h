#pragma once
// Permission tests that must also bind where the tests run as root (CI): the
// attempt runs in a child as the user nobody, which root's rights do not cover.
#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace vz::test {

inline bool IsRoot() {
  return ::geteuid() == 0;
}

// Gives `path` to nobody when this process is root, so the child below can be
// kept out of it by its mode bits alone. False when there is no user nobody.
inline bool GiveToOrdinaryUser(const std::string& path) {
  if (!IsRoot()) return true;
  const passwd* nobody = ::getpwnam("nobody");
  return nobody != nullptr && ::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid) == 0;
}

// Runs `attempt` as the user nobody when this process is root (root passes
// every permission check), as this user otherwise. Returns what it returned.
inline std::string AsOrdinaryUser(const std::function<std::string()>& attempt) {
  if (!IsRoot()) return attempt();
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) return "no user nobody";
  int channel[2];
  if (::pipe(channel) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    std::string result = "could not become nobody";
    if (::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 &&
        ::setuid(nobody->pw_uid) == 0)
      result = attempt();
    (void)!::write(channel[1], result.data(), result.size());
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string result;
  char buffer[512];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return result;
}

}  // namespace vz::test
