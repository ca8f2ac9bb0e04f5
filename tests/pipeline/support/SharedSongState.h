#pragma once

#include <string>
#include <vector>

#include "pipeline/MusicHandler.h"
#include "pipeline/References.h"
#include "platform/audio/AudioSource.h"

namespace testing_support {

// Gives a test its own shared audio source and puts back the process-wide
// song fields and the loader's clip afterwards, and lets go of the song the
// loader keeps, so tests do not see each other's songs.
class SharedSongState {
 public:
  SharedSongState()
      : src_(beatclimb::References::src),
        songs_(beatclimb::References::songs),
        currentSong_(beatclimb::References::currentSong),
        currentSongTime_(beatclimb::References::currentSongTime),
        songIndex_(beatclimb::References::songIndex),
        prevSongIndex_(beatclimb::References::prevSongIndex) {
    beatclimb::References::src = &source;
  }
  ~SharedSongState() {
    using beatclimb::References;
    References::src = src_;
    References::songs = songs_;
    References::currentSong = currentSong_;
    References::currentSongTime = currentSongTime_;
    References::songIndex = songIndex_;
    References::prevSongIndex = prevSongIndex_;
    beatclimb::MusicHandler::clip.reset();
    beatclimb::MusicHandler::releaseDecodedSong();
  }
  SharedSongState(const SharedSongState&) = delete;
  SharedSongState& operator=(const SharedSongState&) = delete;

  platform::AudioSource source;

 private:
  platform::AudioSource* src_;
  std::vector<std::string> songs_;
  std::string currentSong_;
  float currentSongTime_;
  int songIndex_;
  int prevSongIndex_;
};

}  // namespace testing_support
