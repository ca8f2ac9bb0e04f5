#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace platform {

// Loads a local audio file given as a "file://" address and decodes it off the
// main thread. The main thread polls isDone() (a routine waits with
// waitUntil) and then reads the outcome:
//
//   AudioClipRequest req("file://" + path, AudioType::MPEG);
//   req.send();
//   co_await waitUntil([&] { return req.isDone(); });
//   if (req.succeeded()) use(req.clip()); else report(req.error());
class AudioClipRequest {
 public:
  AudioClipRequest(std::string url, AudioType type);
  ~AudioClipRequest();  // waits for a decode in progress
  AudioClipRequest(const AudioClipRequest&) = delete;
  AudioClipRequest& operator=(const AudioClipRequest&) = delete;

  void send();
  bool isDone() const;
  bool succeeded() const;          // done and decoded
  const std::string& error() const;  // why it failed, naming the file; empty otherwise
  AudioClipPtr clip() const;         // null unless succeeded
  const std::string& url() const;
  std::string toString() const;      // for the debug log
  void dispose();                    // drops the decoded clip reference

 private:
  struct State;
  std::shared_ptr<State> state_;
};

// Synchronous decode of a local path (no "file://"); null with *error set on failure.
AudioClipPtr decodeAudioFile(const std::string& path, std::string* error);

}  // namespace platform
