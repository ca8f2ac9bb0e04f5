#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// How a child process ended.
struct ChildExit {
  bool exited = false;  // by exit(): code holds its status
  int code = 0;
  int signal = 0;  // otherwise the signal that ended it

  bool succeeded() const { return exited && code == 0; }
  // "exit status 1", "signal 11 (Segmentation fault)"
  std::string text() const;
};

// Another program run to its end, its output kept whole: stdin reads
// nothing, and stdout and stderr go to anonymous temporary files (removed
// by the system when closed), so a child that writes a lot never blocks on
// a full pipe and the parent needs no reader threads. The output is read
// once the child has ended.
//
//   std::string error;
//   auto child = ChildProcess::start("/proc/self/exe", {"analyze", "--", file}, error);
//   if (!child) fail(error);
//   if (child->wait().succeeded()) use(child->output());
//
// One thread at a time per object. The destructor kills a child still
// running and reaps it, so no zombie is left behind.
class ChildProcess {
 public:
  // program: a path; or, with searchPath, a bare name looked up in PATH.
  // The child gets this process's environment, with each "NAME=value" of
  // environment added or put in place of the inherited one. Nullopt with
  // error ("services: <program>: <reason>") when it could not be started.
  static std::optional<ChildProcess> start(const std::string& program, const std::vector<std::string>& args,
                                           std::string& error, bool searchPath = false,
                                           const std::vector<std::string>& environment = {});

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ~ChildProcess();

  pid_t pid() const { return pid_; }
  bool ended() const { return exit_.has_value(); }

  // True once the child has ended; never blocks.
  bool poll();
  // Blocks until the child ends.
  const ChildExit& wait();
  // False when it is still running after timeout (it is then left running).
  bool waitFor(std::chrono::milliseconds timeout);
  // Ends a running child with SIGKILL and reaps it.
  void kill();

  // Only after the child has ended (empty before).
  const ChildExit& exitStatus() const;
  std::string output() const;  // what it wrote to stdout
  std::string errors() const;  // what it wrote to stderr

  // Blocks until one of the children still running ends, and returns its
  // index; the size of the list when none of them is running. Null entries
  // are passed over.
  static std::size_t waitAny(std::span<ChildProcess* const> children);

 private:
  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  using TempFile = std::unique_ptr<std::FILE, FileCloser>;

  ChildProcess() = default;
  static std::string readAll(std::FILE* file);

  pid_t pid_ = -1;
  TempFile out_;
  TempFile err_;
  std::optional<ChildExit> exit_;
};

}  // namespace platform
