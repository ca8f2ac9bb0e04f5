/*
 * Runs real programs, mostly short shell scripts, and checks what is known of them afterwards:
 * exit code or signal, output, errors and environment. A child is started, waited for, and only
 * then asked for its output. The rest covers programs that cannot start, waiting for several
 * children at once, and children that are killed or destroyed while running.
 */
#include "platform/services/ChildProcess.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using platform::ChildProcess;

// Runs script with /bin/sh -c. A failed start is recorded as a test failure and gives an empty
// optional, so callers still have to test the result before using it.
std::optional<ChildProcess> shell(const std::string& script) {
  std::string error;
  std::optional<ChildProcess> child = ChildProcess::start("/bin/sh", {"-c", script}, error);
  EXPECT_TRUE(child.has_value()) << error;
  return child;
}

TEST(ChildProcess, KeepsWhatTheChildWroteAndHowItEnded) {
  struct Case {
    const char* script;
    bool exited;
    int code;  // or the signal
    const char* out;
    const char* err;
    const char* text;
  };
  const Case cases[] = {
      {"echo one; echo two >&2", true, 0, "one\n", "two\n", "exit status 0"},
      {"printf x; exit 3", true, 3, "x", "", "exit status 3"},
      {"read line; echo \"[$line]\"", true, 0, "[]\n", "", "exit status 0"},  // stdin reads nothing
      {"echo before; kill -SEGV $$", false, SIGSEGV, "before\n", "", "signal 11 (Segmentation fault)"},
      {"kill -KILL $$", false, SIGKILL, "", "", "signal 9 (Killed)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::optional<ChildProcess> child = shell(c.script);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->output(), "") << "nothing is read before it ended";
    const platform::ChildExit& exit = child->wait();
    EXPECT_EQ(exit.exited, c.exited);
    // Only one of the two numbers applies: the code after a normal exit, the signal otherwise.
    EXPECT_EQ(c.exited ? exit.code : exit.signal, c.code);
    EXPECT_EQ(exit.succeeded(), c.exited && c.code == 0);
    EXPECT_EQ(exit.text(), c.text);
    EXPECT_EQ(child->output(), c.out);
    EXPECT_EQ(child->errors(), c.err);
  }
}

TEST(ChildProcess, TheEnvironmentIsInheritedWithTheGivenVariablesInPlace) {
  // Set before the start, so the child can get the first only by inheritance, and the second shows
  // whether a given value wins over an inherited one.
  setenv("BEATCLIMB_TEST_KEPT", "kept", 1);
  setenv("BEATCLIMB_TEST_REPLACED", "old", 1);
  std::string error;
  std::optional<ChildProcess> child = ChildProcess::start(
      "/bin/sh", {"-c", "echo $BEATCLIMB_TEST_KEPT $BEATCLIMB_TEST_REPLACED $BEATCLIMB_TEST_ADDED"}, error, false,
      {"BEATCLIMB_TEST_REPLACED=new", "BEATCLIMB_TEST_ADDED=added"});
  // The child already has its environment. Clearing before the ASSERT keeps the variables from
  // leaking into later tests when the start failed.
  unsetenv("BEATCLIMB_TEST_KEPT");
  unsetenv("BEATCLIMB_TEST_REPLACED");
  ASSERT_TRUE(child) << error;
  child->wait();
  EXPECT_EQ(child->output(), "kept new added\n");
}

TEST(ChildProcess, OutputLargerThanAPipeHoldsDoesNotBlockTheChild) {
  // Far more than a pipe's usual buffer: if the child's output went to a pipe that nobody empties,
  // it would hang and the wait below would time out.
  std::optional<ChildProcess> child = shell("head -c 1000000 /dev/zero");
  ASSERT_TRUE(child);
  ASSERT_TRUE(child->waitFor(std::chrono::seconds(20)));
  EXPECT_EQ(child->output().size(), 1000000u);
}

TEST(ChildProcess, AProgramThatCannotStartIsAnErrorNotAChild) {
  std::string error;
  EXPECT_FALSE(ChildProcess::start("/no/such/program", {}, error));
  EXPECT_EQ(error, "services: /no/such/program: cannot start: No such file or directory");
  EXPECT_FALSE(ChildProcess::start("no-such-program-anywhere", {}, error, true));
}

TEST(ChildProcess, WaitAnyReturnsTheOneThatEndedFirst) {
  std::optional<ChildProcess> slow = shell("sleep 5");
  std::optional<ChildProcess> quick = shell("exit 0");
  ASSERT_TRUE(slow && quick);
  // The null entry is skipped but keeps its place, so quick is found at index 2.
  std::vector<ChildProcess*> children = {nullptr, &*slow, &*quick};
  EXPECT_EQ(ChildProcess::waitAny(children), 2u);
  EXPECT_FALSE(slow->ended());
  EXPECT_FALSE(slow->waitFor(std::chrono::milliseconds(10)));
  // kill also waits for the end, as the child counts as ended right afterwards.
  slow->kill();
  EXPECT_TRUE(slow->ended());
  EXPECT_EQ(slow->exitStatus().signal, SIGKILL);
  EXPECT_EQ(ChildProcess::waitAny(children), children.size()) << "none is running";
}

TEST(ChildProcess, DestroyingARunningChildEndsIt) {
  pid_t pid = 0;
  {
    std::optional<ChildProcess> child = shell("sleep 30");
    ASSERT_TRUE(child);
    // Only the number outlives the block; the child itself is destroyed there with its sleep still
    // running.
    pid = child->pid();
  }
  // Signal 0 delivers nothing and only asks whether the pid exists. A zombie would still exist, so
  // the failure shows that the child was reaped.
  EXPECT_NE(::kill(pid, 0), 0) << "killed and reaped, not left as a zombie";
}

}  // namespace
