#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "support/TempDir.h"

namespace testing_support {

// A small tmpfs, for tests of a full or a read-only disk. It is mounted by
// a child process in a mount namespace of its own (as root, or as the root
// of a new user namespace where the kernel allows that) and reached through
// /proc/<child>/root, so neither the test's process nor the machine's mounts
// change. Where no namespace can be had, available() is false and why()
// says so: the test then skips.
class SmallDisk {
 public:
  explicit SmallDisk(std::size_t bytes) {
    int down[2], up[2];
    if (pipe2(down, O_CLOEXEC) != 0 || pipe2(up, O_CLOEXEC) != 0) {
      why_ = "no pipe";
      return;
    }
    const std::string target = dir_.str();
    const std::string options = "size=" + std::to_string(bytes);
    child_ = fork();
    if (child_ == 0) {
      ::close(down[1]);
      ::close(up[0]);
      serve(down[0], up[1], target, options);
    }
    ::close(down[0]);
    ::close(up[1]);
    toChild_ = down[1];
    fromChild_ = up[0];
    if (child_ < 0) {
      why_ = "no fork";
      return;
    }
    const std::string answer = reply();
    if (answer != "ok") {
      why_ = answer.empty() ? "the mount helper died" : answer;
      return;
    }
    path_ = "/proc/" + std::to_string(child_) + "/root" + target;
    struct statfs fs {};
    if (statfs(path_.c_str(), &fs) != 0 || fs.f_type != 0x01021994 /* TMPFS_MAGIC */) {
      why_ = "the mount cannot be reached from this process";
      path_.clear();
    }
  }

  ~SmallDisk() {
    if (toChild_ >= 0) ::close(toChild_);  // the child's cue to end
    if (fromChild_ >= 0) ::close(fromChild_);
    if (child_ > 0) waitpid(child_, nullptr, 0);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool available() const { return !path_.empty(); }
  const std::string& why() const { return why_; }
  // The mounted folder, as this process reaches it.
  const std::string& path() const { return path_; }

  // Remounts it read-only, keeping what was written.
  bool makeReadOnly() { return ::write(toChild_, "r", 1) == 1 && reply() == "ok"; }

 private:
  std::string reply() {
    char buffer[256];
    const ssize_t n = ::read(fromChild_, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
  }

  [[noreturn]] static void serve(int in, int out, const std::string& target, const std::string& options) {
    const auto say = [out](const std::string& text) { (void)!::write(out, text.data(), text.size()); };
    const auto failed = [&](const char* what) {
      say(std::string(what) + ": " + std::strerror(errno));
      _exit(1);
    };
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWNS) != 0) {
      if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) failed("no mount namespace");
      const auto put = [&](const char* file, const std::string& text) {
        const int fd = ::open(file, O_WRONLY);
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) failed(file);
        ::close(fd);
      };
      put("/proc/self/setgroups", "deny");
      put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
      put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) failed("no private mounts");
    if (mount("beatclimb-test", target.c_str(), "tmpfs", 0, options.c_str()) != 0) failed("no tmpfs");
    say("ok");
    char c;
    while (::read(in, &c, 1) == 1) {
      if (mount(nullptr, target.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, options.c_str()) != 0) failed("no remount");
      say("ok");
    }
    _exit(0);
  }

  TempDir dir_;
  pid_t child_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string path_;
  std::string why_;
};

}  // namespace testing_support
