#pragma once

#include <functional>
#include <memory>
#include <streambuf>
#include <string_view>
#include <thread>

namespace platform {

// Keeps what libraries print on the process's standard error out of what the
// user reads. The MP3 decoder inside libsndfile writes its notes ("Warning:
// Xing stream size off ...", "[src/libmpg123/parse.c:...] error: ...") with
// fprintf to file descriptor 2 and offers no switch, so the only way to
// silence it is to own fd 2:
//
// - the user's standard error is duplicated first, and std::cerr, std::clog,
//   Log::toStderr and AddressSanitizer's reports write to that copy;
// - fd 2 becomes the write end of a pipe, and a small thread reads its lines
//   and hands each one to the sink (the debug log, which --verbose shows).
//
//   platform::StderrCapture capture([](std::string_view line) { platform::Log::write(line); });
//   std::cerr << "beatclimb: ...";  // reaches the user
//   // any fprintf(stderr, ...) reaches the sink
//
// The destructor puts fd 2 back, forwards the last lines (a final line
// without a newline included) and joins the thread, so nothing written
// before it is lost. An uncaught exception also puts fd 2 back first, so its
// last words reach the user. One capture at a time; where the pipe cannot be
// made the capture does nothing and fd 2 stays as it was.
class StderrCapture {
 public:
  using Sink = std::function<void(std::string_view line)>;

  // The sink is called on the capture's own thread, one line at a time
  // without its newline.
  explicit StderrCapture(Sink sink);
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  bool active() const { return userFd_ >= 0; }
  // Whether the user's standard error is a terminal (for progress lines).
  bool userIsTerminal() const;

  // The descriptor of the user's standard error: the copy while a capture is
  // active, else 2.
  static int userFd();

 private:
  void forward(int readFd);

  Sink sink_;
  int userFd_ = -1;
  std::unique_ptr<std::streambuf> userBuffer_;
  std::streambuf* previousCerr_ = nullptr;
  std::streambuf* previousClog_ = nullptr;
  std::thread thread_;
};

}  // namespace platform
