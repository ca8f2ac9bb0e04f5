#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDecoder.h"

namespace platform {

// Loads a local audio file given as a "file://" address and decodes it off the
// main thread. The main thread polls isDone() (a routine waits with
// waitUntil) and then reads the outcome:
//
//   AudioClipRequest req("file://" + path, AudioType::MPEG);
//   req.send();
//   co_await waitUntil([&] { return req.isDone(); });
//   if (req.succeeded()) use(req.clip()); else report(req.error());
//
// The address is "file://" followed by the path exactly as it is on disk (no
// percent-decoding); an address without the scheme is taken as a path. The
// audio type is a hint only: the decoder recognises the format itself.
class AudioClipRequest {
 public:
  AudioClipRequest(std::string url, AudioType type);
  ~AudioClipRequest();  // cancels a decode in progress and waits for it
  AudioClipRequest(const AudioClipRequest&) = delete;
  AudioClipRequest& operator=(const AudioClipRequest&) = delete;

  void send();  // starts the decode on a worker thread; once only
  bool isDone() const;
  bool succeeded() const;            // done and decoded
  const std::string& error() const;  // why it failed, naming the file; empty otherwise
  AudioClipPtr clip() const;         // null unless succeeded
  const std::string& url() const;
  std::string toString() const;  // for the debug log
  // Drops the decoded clip reference; a decode still running is cancelled.
  void dispose();

  // The file path an address names.
  static std::string pathFromUrl(const std::string& url);

  // Blocks until every decode sent in this process so far has finished. A
  // headless run on the simulated clock calls it before each frame: a load
  // then takes the same number of frames every time, however fast the
  // worker decodes, and a recorded run's input meets the same game again.
  static void waitForDecodes();
  // How many decodes this process has sent so far: how a caller that keeps
  // decoded songs (and its tests) can tell a decode from a reuse.
  static std::uint64_t decodesSent();

 private:
  struct State;
  static void decodeInto(State& state, std::stop_token stop) noexcept;
  std::shared_ptr<State> state_;
  std::jthread worker_;  // declared last: joined before the state goes
};

}  // namespace platform
