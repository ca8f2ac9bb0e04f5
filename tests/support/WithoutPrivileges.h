#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace testing_support {

// Runs check where file permissions apply: in this process as an ordinary
// user, or as the unprivileged "nobody" in a child process when the tests
// run as root (root reads every folder). tree's parent is opened up for
// others so that nobody can reach it. The check's result comes back as the
// child's exit status, so it must not rely on gtest's assertions.
inline void withoutPrivileges(const std::filesystem::path& tree, const std::function<bool()>& check) {
  namespace fs = std::filesystem;
  if (geteuid() != 0) {
    EXPECT_TRUE(check());
    return;
  }
  fs::permissions(tree.parent_path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the check failed, 2: could not drop privileges";
}

}  // namespace testing_support
