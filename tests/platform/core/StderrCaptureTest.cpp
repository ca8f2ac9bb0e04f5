#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/StderrCapture.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using testing_support::TempDir;

// Points this process's fd 2 at a file for the life of the object: the file
// is what the user would read on their terminal.
class UserStderr {
 public:
  explicit UserStderr(const std::string& path) : path_(path) {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, STDERR_FILENO);
    ::close(file);
  }
  ~UserStderr() { restore(); }

  // Puts the real fd 2 back and returns what reached the user.
  std::string restore() {
    if (saved_ >= 0) {
      std::fflush(stderr);
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
      saved_ = -1;
    }
    std::ifstream in(path_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::string path_;
  int saved_ = -1;
};

class Lines {
 public:
  StderrCapture::Sink sink() {
    return [this](std::string_view line) {
      std::lock_guard lock(m_);
      lines_.emplace_back(line);
    };
  }
  std::vector<std::string> get() {
    std::lock_guard lock(m_);
    return lines_;
  }

 private:
  std::mutex m_;
  std::vector<std::string> lines_;
};

TEST(StderrCapture, WhatLibrariesWriteOnFdTwoGoesToTheSinkAndOurLinesToTheUser) {
  TempDir dir;
  UserStderr user((dir.path() / "user.txt").string());
  Lines captured;
  {
    StderrCapture capture(captured.sink());
    ASSERT_TRUE(capture.active());
    // C code writing to fd 2 as the MP3 decoder does: through stdio, a line
    // in pieces, with write(2), and from another thread.
    std::fprintf(stderr, "Warning: Xing stream size off by more than 1%%\n");
    std::fputs("[src/libmpg123/parse.c:skip_junk():1317] error: ", stderr);
    std::fputs("giving up\n", stderr);
    ASSERT_EQ(::write(STDERR_FILENO, "raw\n", 4), 4);
    std::thread([] { std::fprintf(stderr, "from a decode thread\n"); }).join();
    // Our own line, the way the commands write theirs.
    std::cerr << "beatclimb: song.mp3: audio: not an audio file\n";
    // Written last and unfinished: the capture's end must still deliver it.
    std::fprintf(stderr, "last words");
  }
  EXPECT_EQ(user.restore(), "beatclimb: song.mp3: audio: not an audio file\n");
  EXPECT_THAT(captured.get(), ElementsAre("Warning: Xing stream size off by more than 1%",
                                          "[src/libmpg123/parse.c:skip_junk():1317] error: giving up", "raw",
                                          "from a decode thread", "last words"));
}

TEST(StderrCapture, VerboseDebugLogShowsTheCapturedLinesToTheUser) {
  // Wired as the executable wires it: captured lines go to the debug log,
  // and --verbose sends the log to the user's standard error (not to fd 2,
  // which would feed the log its own lines).
  TempDir dir;
  UserStderr user((dir.path() / "user.txt").string());
  {
    StderrCapture capture([](std::string_view line) { Log::write("stderr: " + std::string(line)); });
    Log::toStderr();
    Log::write("song is getting processed.");
    std::fprintf(stderr, "Note: Trying to resync...\n");
  }
  Log::quiet();
  EXPECT_EQ(user.restore(), "song is getting processed.\nstderr: Note: Trying to resync...\n");
}

TEST(StderrCapture, EndsWithFdTwoAsItWas) {
  TempDir dir;
  UserStderr user((dir.path() / "user.txt").string());
  { StderrCapture capture(nullptr); }
  std::fprintf(stderr, "after\n");
  std::cerr << "and ours\n";
  EXPECT_EQ(StderrCapture::userFd(), STDERR_FILENO);
  EXPECT_EQ(user.restore(), "after\nand ours\n");
}

}  // namespace
}  // namespace platform
