/*
 * Spawns a program with its output redirected into temporary files and follows it with waitpid.
 * poll and wait record the end in exit_, and kill goes through wait. Once exit_ is set, pid_ is no
 * longer waited for or signalled, which matters because the system may give a reaped pid to
 * another process. The output is readable from that point on.
 */
#include "platform/services/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

extern char** environ;

namespace platform {
namespace {

// How often waitAny and waitFor look again. A child of ours runs for a
// second or more (a song's analysis) or a few milliseconds (a helper
// command): a couple of milliseconds of latency costs nothing against
// either, and polling needs no signal handler in a process that is not ours
// to configure.
constexpr std::chrono::milliseconds kPollInterval{2};

std::string reason(int error) { return std::error_code(error, std::generic_category()).message(); }

std::FILE* anonymousFile() {
  std::FILE* file = std::tmpfile();
  // Only the child it is made for gets it (as its fd 1 or 2, through dup2,
  // which clears the flag on the copy); children started later do not.
  if (file) ::fcntl(fileno(file), F_SETFD, FD_CLOEXEC);
  return file;
}

// A child that calls exit(3) gives exited true and code 3; one ended by SIGKILL gives exited false
// and signal 9.
ChildExit exitOf(int status) {
  ChildExit e;
  if (WIFEXITED(status)) {
    e.exited = true;
    e.code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    e.signal = WTERMSIG(status);
  }
  return e;
}

}  // namespace

std::string ChildExit::text() const {
  if (exited) return "exit status " + std::to_string(code);
  const char* name = strsignal(signal);
  return "signal " + std::to_string(signal) + (name ? std::string(" (") + name + ")" : std::string());
}

std::optional<ChildProcess> ChildProcess::start(const std::string& program, const std::vector<std::string>& args,
                                                std::string& error, bool searchPath,
                                                const std::vector<std::string>& environment) {
  ChildProcess child;
  child.out_.reset(anonymousFile());
  child.err_.reset(anonymousFile());
  if (!child.out_ || !child.err_) {
    error = "services: " + program + ": no temporary file for its output: " + reason(errno);
    return std::nullopt;
  }

  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  // These pointers lead into the strings of argv, so argv must be complete before they are taken
  // and stay unchanged until the spawn call returns. The null entry ends the list.
  std::vector<char*> cargs;
  for (std::string& a : argv) cargs.push_back(a.data());
  cargs.push_back(nullptr);

  // The caller's entries go in first, then each inherited one whose name they do not replace.
  std::vector<std::string> variables = environment;
  for (char** e = environ; e && *e; ++e) {
    const std::string_view inherited(*e);
    const std::string_view name = inherited.substr(0, inherited.find('='));
    // The '=' must follow the name directly: for PATH, "PATH=/bin" matches, but "PATHEXT=x" does
    // not, having 'E' at position 4.
    const bool replaced = std::any_of(environment.begin(), environment.end(), [&](const std::string& v) {
      return v.size() > name.size() && v.compare(0, name.size(), name) == 0 && v[name.size()] == '=';
    });
    if (!replaced) variables.emplace_back(inherited);
  }
  std::vector<char*> cenv;
  for (std::string& v : variables) cenv.push_back(v.data());
  cenv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fileno(child.out_.get()), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fileno(child.err_.get()), STDERR_FILENO);
  pid_t pid = -1;
  const int failed = searchPath ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, cargs.data(), cenv.data())
                                : posix_spawn(&pid, program.c_str(), &actions, nullptr, cargs.data(), cenv.data());
  posix_spawn_file_actions_destroy(&actions);
  // The spawn functions return the error number themselves, so errno is not consulted here.
  if (failed != 0) {
    error = "services: " + program + ": cannot start: " + reason(failed);
    return std::nullopt;
  }
  // Until now pid_ was -1, so on the early returns the destructor has no process to kill and only
  // the files are closed.
  child.pid_ = pid;
  return child;
}

// other is left with pid_ -1, so its destructor cannot kill the child that now belongs here.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      out_(std::move(other.out_)),
      err_(std::move(other.err_)),
      exit_(std::move(other.exit_)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    // The child held so far is ended and reaped before its pid is overwritten; afterwards nothing
    // here could reap it.
    kill();
    pid_ = std::exchange(other.pid_, -1);
    out_ = std::move(other.out_);
    err_ = std::move(other.err_);
    exit_ = std::move(other.exit_);
  }
  return *this;
}

ChildProcess::~ChildProcess() { kill(); }

bool ChildProcess::poll() {
  if (exit_) return true;
  if (pid_ < 0) return false;
  int status = 0;
  pid_t got;
  do {
    got = ::waitpid(pid_, &status, WNOHANG);
  } while (got < 0 && errno == EINTR);
  // With WNOHANG, waitpid returns 0 while the child runs; neither branch is taken then and exit_
  // stays empty.
  if (got == pid_) {
    exit_ = exitOf(status);
  } else if (got < 0) {
    // Reaped elsewhere (a waitpid(-1) in the same process): its status is lost.
    exit_ = ChildExit{};
  }
  return exit_.has_value();
}

const ChildExit& ChildProcess::wait() {
  if (!exit_ && pid_ >= 0) {
    int status = 0;
    pid_t got;
    do {
      got = ::waitpid(pid_, &status, 0);
    } while (got < 0 && errno == EINTR);
    // If waitpid fails, the default ChildExit is stored: the child counts as ended, but
    // succeeded() is false.
    exit_ = got == pid_ ? exitOf(status) : ChildExit{};
  }
  return exitStatus();
}

// Polls before looking at the clock, so a zero timeout still checks once. The last sleep can
// overrun the deadline by about one poll interval.
bool ChildProcess::waitFor(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!poll()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

void ChildProcess::kill() {
  if (pid_ < 0 || exit_) return;
  ::kill(pid_, SIGKILL);
  // SIGKILL cannot be caught or ignored; the wait collects the status so that no zombie remains.
  wait();
}

const ChildExit& ChildProcess::exitStatus() const {
  // A shared default gives callers a valid reference even before the child has ended.
  static const ChildExit none{};
  return exit_ ? *exit_ : none;
}

std::string ChildProcess::readAll(std::FILE* file) {
  std::string text;
  if (!file) return text;
  const int fd = fileno(file);
  char buffer[1 << 14];
  for (off_t at = 0;;) {
    // The file offset is shared with the child's descriptor and stands where its writing stopped.
    // pread takes its own position instead, so reading starts at 0 and can be repeated with the
    // same result.
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    // A read error ends the loop just like the end of the file, returning what was read so far.
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
  return text;
}

std::string ChildProcess::output() const { return exit_ ? readAll(out_.get()) : std::string(); }

std::string ChildProcess::errors() const { return exit_ ? readAll(err_.get()) : std::string(); }

std::size_t ChildProcess::waitAny(std::span<ChildProcess* const> children) {
  bool anyRunning = false;
  for (;;) {
    anyRunning = false;
    for (std::size_t i = 0; i < children.size(); ++i) {
      ChildProcess* c = children[i];
      // Children whose end is already recorded are skipped, so repeated calls report each one
      // once: with A ended and B and C running, the calls return 1 and 2 in the order they end,
      // then 3.
      if (!c || c->ended()) continue;
      // When several have ended since the last look, the lowest index is returned and the others
      // are left for later calls.
      if (c->poll()) return i;
      anyRunning = true;
    }
    if (!anyRunning) return children.size();
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace platform
