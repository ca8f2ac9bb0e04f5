#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipRequest.h"

namespace beatclimb {

// One state of a song file, read without decoding it: what changes when the
// file is rewritten, replaced or edited in place. The change time catches a
// tool that puts the old modification time back; the fingerprint catches a
// rewrite within one tick of the file system's clock.
struct SongFileState {
  std::uint64_t bytes = 0;
  std::uint64_t fingerprint = 0;  // SongFingerprint's, of the song file's content
  std::int64_t modifiedNanos = 0;
  std::int64_t changedNanos = 0;

  bool operator==(const SongFileState&) const = default;

  // Nullopt when the file cannot be read; a load of it then decodes, and
  // fails as it would have.
  static std::optional<SongFileState> of(const std::string& path);
};

// The last song decoded, kept so that the same file asked for again (the
// menu's preview, or the decode started before the loading screen, then the
// loading screen's load) is not decoded a second time.
//
// Memory: it holds at most one song's samples, those of the last decode
// sent, finished or still running. Sending another releases the one held
// before the new decode starts, so a change of song never holds two songs
// here (a clip still playing holds its own).
class DecodedSongMemo {
 public:
  using RequestPtr = std::shared_ptr<platform::AudioClipRequest>;

  // The decode held for path, when the file is still in the state it was
  // when that decode was sent, and the decode has not failed (it may still
  // be running); null otherwise.
  RequestPtr find(const std::string& path, const SongFileState& now) const;

  // Releases the decode held and holds a new one of path, sent now. A decode
  // sent for a file that could not be read (no state) is never found again.
  RequestPtr send(const std::string& path, std::optional<SongFileState> state, platform::AudioType type);

  // Lets go of the decode held. One that is running stops unless a load
  // still waits for it.
  void release();

  bool empty() const { return request_ == nullptr; }

  // A new clip named name over the samples a finished, successful decode
  // holds; null when there are none. The decode's own clip is never handed
  // out, so no load can rename or unload what the next load reuses.
  static platform::AudioClipPtr clipOf(const platform::AudioClipRequest& request, std::string name);

 private:
  std::string path_;
  std::optional<SongFileState> state_;
  RequestPtr request_;
};

}  // namespace beatclimb
