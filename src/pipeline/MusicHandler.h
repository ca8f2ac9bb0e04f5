#pragma once

#include <functional>
#include <optional>
#include <string>

#include "pipeline/DecodedSongMemo.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Routine.h"

namespace beatclimb {

// Why the last load of a song did not reach the shared audio source.
struct MusicLoadFailure {
  std::string path;    // the path given to loadMusic
  std::string reason;  // the decoder's explanation, or the loader's own
};

// Loads one song into the shared audio source (References::src) and tells
// listeners when it is ready. One loader state serves the whole process, so
// everything that matters is static; an instance exists only to pick the
// decoding for the operating system, as the scene component does.
class MusicHandler {
 public:
  // Sets audioType: WAV on the Windows family, MPEG everywhere else. It is
  // handed to the file request as a hint only: the decoder recognises every
  // format it reads by the file's contents, on every system.
  MusicHandler();

  static inline platform::ListenerList musicLoadedEvent;
  static inline platform::AudioClipPtr clip;  // the clip of the last load
  static inline platform::AudioType audioType = platform::AudioType::Unknown;

  static platform::AudioType audioTypeForThisSystem();

  // The caller starts the routine (owner.startRoutine(loadMusic(...))).
  // stream is accepted for the callers' sake and not used.
  //
  // The last song decoded is kept (see DecodedSongMemo): a load of the same
  // file, unchanged, takes a new clip over its samples instead of decoding
  // again and completes at once, before this first step returns (listen
  // before starting it); one started while that file's decode is still
  // running waits for it.
  static platform::Routine loadMusic(std::string path, bool stream, bool playOnLoad);

  // Starts decoding path now, for a load that is about to come (the fade
  // before the loading screen is long enough for a whole song). Leaves the
  // shared audio source, the song fields and the listeners alone. Nothing
  // happens when that file is already decoded or being decoded, or cannot
  // be read (its load will say why).
  static void preload(const std::string& path);

  // Frees the kept song's samples (those of a clip still in use stay).
  static void releaseDecodedSong();

  static platform::ListenerId addListener(std::function<void()> call);
  static void removeListener(platform::ListenerId id);

  // Called, instead of the loaded listeners, when a song cannot be decoded.
  static platform::ListenerId addFailureListener(std::function<void()> call);
  static void removeFailureListener(platform::ListenerId id);
  // The failure of the most recently completed load; empty when it succeeded.
  static const std::optional<MusicLoadFailure>& lastFailure();

  // The file name without directory and last extension: ".../Song.mp3" -> "Song".
  static std::string songName(const std::string& path);

 private:
  // The kept decode of the file path, or a new one sent in its place.
  static DecodedSongMemo::RequestPtr decodeOf(const std::string& path);

  static inline DecodedSongMemo decoded_;
  static inline platform::ListenerList failureEvent_;
  static inline std::optional<MusicLoadFailure> lastFailure_;
};

}  // namespace beatclimb
