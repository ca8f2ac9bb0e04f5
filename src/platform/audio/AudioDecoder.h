#pragma once

#include <stop_token>
#include <string>

#include "platform/audio/AudioClip.h"

namespace platform {

// Decodes a whole local audio file (WAV, FLAC, Ogg Vorbis, Ogg Opus, MP3; the
// format is recognised from the contents, not the extension) into a clip
// named after the file's base name without extension. On failure returns
// null and sets *error (when given) to "audio: <path>: <reason>", e.g.
// "permission denied", "its header claims over 101 minutes, more than the
// longest song the game takes (60 minutes)" (SongLimits.h) or "not enough
// memory to decode": running out of memory is one file's failure like any
// other.
// Memory follows the samples the file really holds, whatever its header claims.
// A song longer than 20 s is decoded on up to eight threads at once when its
// codec allows; the samples are the same, bit for bit, as from one thread.
AudioClipPtr decodeAudioFile(const std::string& path, std::string* error);

// The same, giving up between blocks once stop is requested; the reason is
// then "cancelled".
AudioClipPtr decodeAudioFile(const std::string& path, std::string* error, std::stop_token stop);

}  // namespace platform
