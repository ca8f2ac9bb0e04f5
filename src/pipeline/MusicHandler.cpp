#include "pipeline/MusicHandler.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "pipeline/References.h"
#include "platform/audio/AudioClipRequest.h"
#include "platform/core/Log.h"
#include "platform/core/SystemInfo.h"
#include "platform/services/GarbageCollection.h"
#include "storage/SongKey.h"

namespace beatclimb {

MusicHandler::MusicHandler() { audioType = audioTypeForThisSystem(); }

platform::AudioType MusicHandler::audioTypeForThisSystem() {
  // The game's rule, kept as a hint; nothing decodes by it (see AudioClipRequest).
  return platform::operatingSystemFamily() == platform::OperatingSystemFamily::Windows ? platform::AudioType::WAV
                                                                                       : platform::AudioType::MPEG;
}

std::string MusicHandler::songName(const std::string& path) { return SongKey::baseName(path); }

platform::Routine MusicHandler::loadMusic(std::string path, bool stream, bool playOnLoad) {
  (void)stream;
  platform::requestFullGarbageCollection();

  if (clip) {
    clip->unloadAudioData();
    clip.reset();
  }
  platform::AudioSource* source = References::src;
  if (source && source->clip()) {
    source->clip()->unloadAudioData();
    source->setClip(nullptr);
  }

  const std::string name = songName(path);
  platform::Log::write(name + " is getting processed.");

  const DecodedSongMemo::RequestPtr request = decodeOf(path);
  // A kept song is ready now: the load completes in this step, which is a
  // frame of the player's wait saved. Given the same songs and input it
  // is kept the same way every time, so a run still replays frame for frame.
  if (!request->isDone()) {
    co_await platform::waitUntil([r = request.get()] { return r->isDone(); });
    source = References::src;
  }

  platform::Log::write("Music loading!   " + request->toString());
  // A clip of this load's own: the one before may be unloaded by the next
  // load, and the kept samples must outlive it.
  clip = DecodedSongMemo::clipOf(*request, name);
  platform::Log::write(name);

  if (!request->succeeded() || !clip || !source) {
    // A failed decode would otherwise leave the caller waiting for a song that
    // never comes; the song fields stay as they were and the source stays empty.
    std::string reason = request->error();
    if (!source) reason = "pipeline: no shared audio source to load into";
    if (reason.empty()) reason = "audio: the decoder returned no clip";
    clip.reset();
    lastFailure_ = MusicLoadFailure{path, reason};
    platform::Log::write("pipeline: " + path + ": song not loaded: " + reason);
    failureEvent_.invoke();
    co_return;
  }

  References::currentSong = name;
  source->setClip(clip);
  References::prevSongIndex = References::songIndex;
  const auto& songs = References::songs;
  const auto found = std::find(songs.begin(), songs.end(), path);
  References::songIndex = found == songs.end() ? -1 : static_cast<int>(found - songs.begin());
  source->setTime(0);
  References::currentSongTime = 0;
  if (playOnLoad) source->play();
  // The request is not disposed: its samples are the kept song.
  lastFailure_.reset();
  musicLoadedEvent.invoke();
}

DecodedSongMemo::RequestPtr MusicHandler::decodeOf(const std::string& path) {
  std::optional<SongFileState> state = SongFileState::of(path);
  if (state) {
    if (DecodedSongMemo::RequestPtr kept = decoded_.find(path, *state)) return kept;
  }
  return decoded_.send(path, std::move(state), audioType);
}

void MusicHandler::preload(const std::string& path) {
  const std::optional<SongFileState> state = SongFileState::of(path);
  if (!state || decoded_.find(path, *state)) return;
  platform::Log::write(songName(path) + " is decoded ahead of its load.");
  decoded_.send(path, state, audioType);
}

void MusicHandler::releaseDecodedSong() { decoded_.release(); }

platform::ListenerId MusicHandler::addListener(std::function<void()> call) { return musicLoadedEvent.add(std::move(call)); }

void MusicHandler::removeListener(platform::ListenerId id) { musicLoadedEvent.remove(id); }

platform::ListenerId MusicHandler::addFailureListener(std::function<void()> call) {
  return failureEvent_.add(std::move(call));
}

void MusicHandler::removeFailureListener(platform::ListenerId id) { failureEvent_.remove(id); }

const std::optional<MusicLoadFailure>& MusicHandler::lastFailure() { return lastFailure_; }

}  // namespace beatclimb
