#include "platform/audio/AudioClipRequest.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <new>
#include <string_view>
#include <utility>

namespace platform {
namespace {

constexpr std::string_view kFileScheme = "file://";
// When even the message naming the file cannot be built.
constexpr const char* kOutOfMemory = "audio: not enough memory to decode";

const std::string& emptyString() {
  static const std::string empty;
  return empty;
}

// The decodes sent and not yet finished, process-wide.
struct Decodes {
  std::mutex mutex;
  std::condition_variable idle;
  int running = 0;
  std::uint64_t sent = 0;
};

// Never destroyed: a request held in a static (the music loader keeps its
// last decode) is destroyed at exit, possibly after this would have been,
// and its worker still reports here when it stops.
Decodes& decodes() {
  static Decodes* d = new Decodes;
  return *d;
}

}  // namespace

// Written by the worker until it sets done (release); read by the main thread
// only after it has seen done (acquire), so the plain fields need no lock.
struct AudioClipRequest::State {
  std::string url;
  std::string path;
  AudioType type;
  bool sent = false;
  bool disposed = false;
  std::atomic<bool> done{false};
  std::string error;
  AudioClipPtr clip;
};

AudioClipRequest::AudioClipRequest(std::string url, AudioType type) : state_(std::make_shared<State>()) {
  state_->path = pathFromUrl(url);
  state_->url = std::move(url);
  state_->type = type;
}

AudioClipRequest::~AudioClipRequest() {
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
}

std::string AudioClipRequest::pathFromUrl(const std::string& url) {
  if (std::string_view(url).starts_with(kFileScheme)) return url.substr(kFileScheme.size());
  return url;
}

void AudioClipRequest::send() {
  if (state_->sent || state_->disposed) return;
  state_->sent = true;
  {
    std::lock_guard lock(decodes().mutex);
    ++decodes().running;
    ++decodes().sent;
  }
  const auto finished = [] {
    Decodes& d = decodes();
    std::lock_guard lock(d.mutex);
    if (--d.running == 0) d.idle.notify_all();
  };
  try {
    worker_ = std::jthread([state = state_, finished](std::stop_token stop) {
      decodeInto(*state, stop);
      finished();
    });
  } catch (...) {
    finished();  // no worker: nothing for waitForDecodes to wait for
    throw;
  }
}

std::uint64_t AudioClipRequest::decodesSent() {
  Decodes& d = decodes();
  std::lock_guard lock(d.mutex);
  return d.sent;
}

void AudioClipRequest::waitForDecodes() {
  Decodes& d = decodes();
  std::unique_lock lock(d.mutex);
  d.idle.wait(lock, [&d] { return d.running == 0; });
}

// Runs on the worker thread. An exception escaping it would end the whole
// process (and a batch of songs with it), so whatever goes wrong becomes this
// request's error, and the request always ends done.
void AudioClipRequest::decodeInto(State& state, std::stop_token stop) noexcept {
  try {
    // Room for the last-resort message, so that setting it allocates nothing.
    state.error.reserve(std::char_traits<char>::length(kOutOfMemory));
  } catch (...) {
  }
  try {
    std::string error;
    AudioClipPtr clip = decodeAudioFile(state.path, &error, stop);
    if (!clip && error.empty()) error = "audio: " + state.path + ": could not be decoded";
    state.clip = std::move(clip);
    state.error = std::move(error);
  } catch (const std::bad_alloc&) {
    state.clip.reset();
    state.error = kOutOfMemory;
  } catch (const std::exception& e) {
    state.clip.reset();
    try {
      state.error = "audio: " + state.path + ": " + e.what();
    } catch (...) {
      state.error = kOutOfMemory;
    }
  }
  state.done.store(true, std::memory_order_release);
}

bool AudioClipRequest::isDone() const { return state_->done.load(std::memory_order_acquire); }

bool AudioClipRequest::succeeded() const { return isDone() && state_->error.empty(); }

const std::string& AudioClipRequest::error() const { return isDone() ? state_->error : emptyString(); }

AudioClipPtr AudioClipRequest::clip() const { return isDone() && !state_->disposed ? state_->clip : nullptr; }

const std::string& AudioClipRequest::url() const { return state_->url; }

std::string AudioClipRequest::toString() const {
  std::string text = "AudioClipRequest(" + state_->url + ", ";
  if (!state_->sent) {
    text += "not sent";
  } else if (!isDone()) {
    text += "in progress";
  } else if (!state_->error.empty()) {
    text += "failed: " + state_->error;
  } else {
    text += "done";
  }
  if (state_->disposed) text += ", disposed";
  return text + ")";
}

void AudioClipRequest::dispose() {
  state_->disposed = true;
  if (worker_.joinable()) {
    worker_.request_stop();
    worker_.join();
  }
  state_->clip.reset();
}

}  // namespace platform
