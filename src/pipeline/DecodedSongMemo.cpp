/*
 * Remembers the last decode request together with the path and file state it was sent for. A
 * caller takes the file's state, asks find() for a matching request, and calls send() when there
 * is none; clipOf() then makes a separately named clip from the finished request.
 */
#include "pipeline/DecodedSongMemo.h"

#include <sys/stat.h>

#include <utility>

#include "storage/SongFingerprint.h"

namespace beatclimb {
namespace {

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;

std::int64_t nanosOf(const timespec& t) {
  // Widened before multiplying so the product is computed in 64 bits: 2 s and 5 ns give
  // 2000000005.
  return static_cast<std::int64_t>(t.tv_sec) * kNanosPerSecond + static_cast<std::int64_t>(t.tv_nsec);
}

}  // namespace

std::optional<SongFileState> SongFileState::of(const std::string& path) {
  struct stat st {};
  // The times are taken before the content is read, so a write in between normally pairs old times
  // with a new fingerprint, and the next look compares unequal.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string error;
  const std::optional<SongFingerprint> print = SongFingerprint::of(path, error);
  if (!print) return std::nullopt;
  SongFileState state;
  state.bytes = print->bytes;
  state.fingerprint = print->fingerprint;
  state.modifiedNanos = nanosOf(st.st_mtim);
  state.changedNanos = nanosOf(st.st_ctim);
  // Changed between the two looks: this state would describe neither.
  if (state.bytes != static_cast<std::uint64_t>(st.st_size)) return std::nullopt;
  return state;
}

DecodedSongMemo::RequestPtr DecodedSongMemo::find(const std::string& path, const SongFileState& now) const {
  if (!request_ || !state_ || path != path_ || *state_ != now) return nullptr;
  if (request_->isDone() && !request_->succeeded()) return nullptr;  // worth trying again
  return request_;
}

DecodedSongMemo::RequestPtr DecodedSongMemo::send(const std::string& path, std::optional<SongFileState> state,
                                                  platform::AudioType type) {
  release();
  auto request = std::make_shared<platform::AudioClipRequest>("file://" + path, type);
  request->send();
  path_ = path;
  state_ = std::move(state);
  request_ = request;
  return request;
}

void DecodedSongMemo::release() {
  // Drops only the memo's own reference; a caller still holding the pointer from find() or send()
  // keeps the request alive.
  request_.reset();
  state_.reset();
  path_.clear();
}

platform::AudioClipPtr DecodedSongMemo::clipOf(const platform::AudioClipRequest& request, std::string name) {
  const platform::AudioClipPtr decoded = request.clip();
  if (!decoded) return nullptr;
  // The new clip is built on the decode's shared sample handle, so no samples are copied here.
  std::shared_ptr<const platform::SampleVector> samples = decoded->dataHandle();
  if (!samples) return nullptr;
  return std::make_shared<platform::AudioClip>(std::move(name), decoded->channels(), decoded->frequency(),
                                               std::move(samples));
}

}  // namespace beatclimb
