#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace testing_support {

// What a run of the built executable printed, and how it ended.
struct CliOutcome {
  int status = -1;  // the exit status, or 128 + the signal
  std::string out;
  std::string err;

  static std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::vector<std::string> outLines() const { return linesOf(out); }
  std::vector<std::string> errLines() const { return linesOf(err); }
};

// Runs program (the built beatclimb unless said otherwise) to its end, with
// stdout and stderr in files in scratch (so not a terminal), in this
// process's environment less the variables named in `unset`.
inline CliOutcome runCli(const std::vector<std::string>& args, const TempDir& scratch,
                         const std::string& program = BEATCLIMB_EXE, const std::vector<std::string>& unset = {}) {
  const std::string outPath = (scratch.path() / "stdout").string();
  const std::string errPath = (scratch.path() / "stderr").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargs;
  for (std::string& a : argv) cargs.push_back(a.data());
  cargs.push_back(nullptr);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    bool dropped = false;
    for (const std::string& name : unset) dropped = dropped || entry.rfind(name + "=", 0) == 0;
    if (!dropped) env.push_back(*e);
  }
  env.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, cargs.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  CliOutcome run;
  if (spawned != 0) return run;
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  const auto readAll = [](const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  };
  run.out = readAll(outPath);
  run.err = readAll(errPath);
  return run;
}

}  // namespace testing_support
