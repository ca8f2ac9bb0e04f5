#include "visuals/AudioPeer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "pipeline/MusicHandler.h"
#include "pipeline/References.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/host/SoundSystem.h"
#include "platform/runtime/Engine.h"
#include "storage/FileHandler.h"

namespace beatclimb {

// The two sources of a spectrum measure on different scales, so each has its
// own factor, chosen so that the same song gives band levels and AVG over
// the same range from either.
//
// Saved frames are the analysis' own spectra of the mixdown: a Hann window
// with its scale factor and RMS scaling, so a full-scale sine centred on a
// bin reads 0.707 there. Their factor is the game's 0.7.
//
// The live spectrum is the sound output's, of its left channel: a Blackman
// window and |X[k]| divided by the sum of the window, so the same sine reads
// 0.5, and broadband sound (whose bins grow with the root of the summed
// squared window, not its sum) about 1.3 times less than in a saved frame.
// Measured on mono music, live levels are 1.27 times lower. Real music is
// mostly stereo, though, and the mixdown (L + R) / 2 loses up to 3 dB of
// what the channels do not share, which the left channel alone keeps: on
// wide mixes the live levels come out higher than the saved ones.
//
// Hence a factor measured, not derived: 64 songs (the 4 demo songs, 12 of
// beatclimb-synth with seeds 1 to 12 at 90 s, and the 48 tracks of Debian's
// free game music in warzone2100-music, extremetuxracer-data and
// neverball-data), every fixed step of each played through this class from
// both sources (tools/bands, beatclimb-band-levels). Matching AVG at the
// songs' median step asks for 0.79, at their 95th centile for 0.84; with
// 0.81, saved / live per song, median (min..max):
//
//   AVG at the median step    0.98 (0.76..1.15)
//   AVG at the 95th centile   1.04 (0.87..1.17)
//   band 0..7 at the median   0.99 0.99 0.92 0.93 0.95 0.96 1.01 1.07
//
// and the songs' AVG spans the same range either way: median step 0.046 to
// 0.394 saved, 0.049 to 0.372 live; 95th centile 0.108 to 0.783 saved,
// 0.108 to 0.706 live.
const float AudioPeer::kSavedFrameFactor = 0.7f;
const float AudioPeer::kLiveFactor = 0.81f;

namespace {

// The live spectrum is undone by the source's volume up to this volume and
// no further: below it the music is barely audible, and the division would
// magnify everything else on the output (and rounding) by more than 20.
constexpr float kLowestUndoneVolume = 0.05f;

}  // namespace

void AudioPeer::start() {
  platform::Handle<AudioPeer> self(this);
  musicLoadedListener_.id = MusicHandler::addListener([self] {
    if (AudioPeer* peer = self.get()) peer->onMusicLoad();
  });
}

void AudioPeer::onDestroy() {
  if (musicLoadedListener_.id != 0) MusicHandler::removeListener(musicLoadedListener_.id);
  musicLoadedListener_.id = 0;
}

void AudioPeer::onMusicLoad() {
  // The reader makes the song's folder: a song never analysed (every preview
  // of a new library) has no frames to read, and would leave an empty folder.
  std::error_code ec;
  data.reset();
  if (std::filesystem::is_directory(FileHandler::songFolder(), ec)) data = FileHandler::getCurrentSpectrumData();
  // A file without frames has nothing to index: the live spectrum serves.
  if (data && data->empty()) data.reset();
  platform::Log::write(std::string("data: ") + (data ? "True" : "False"));
}

void AudioPeer::useSpectrum(const SpectrumList& frames) {
  if (frames.empty()) data.reset();
  else data = frames;
  platform::Log::write(std::string("data: ") + (data ? "True" : "False") + " (the analysis' own frames)");
}

void AudioPeer::GetSpectrumAudioSource() {
  platform::SoundSystem* sound = isAttached() ? engine().subsystem<platform::SoundSystem>() : nullptr;
  const platform::AudioSource* source = References::src;
  // A source that is not playing puts out silence, whatever is still in the
  // output's last frame.
  if (!sound || !source || !source->isPlaying()) {
    samples.fill(0.0f);
    return;
  }
  sound->output().getSpectrumData(samples, 0);
  // The output carries the song at the source's volume: 0.14 for the menu's
  // previews, which are the songs without saved frames and so the ones this
  // spectrum serves, 0.32 in a run. Dividing by the volume gives the song's
  // own levels, as the saved frames do, so the visuals look the same at any
  // volume and the one calibration above serves them all.
  //
  // That holds only while the music is the only sound on the output, as it
  // is in this game: the division scales every other sound mixed in with
  // it as well (7 times at the menu's 0.14). A sound effect added to the
  // output would need the music's own spectrum instead.
  const float gain = 1.0f / std::max(source->volume(), kLowestUndoneVolume);
  for (float& bin : samples) bin *= gain;
}

int AudioPeer::GetIndexFromTime(float currentTime) const {
  const std::size_t n = data ? data->size() : 0;
  if (n == 0) return 0;
  const platform::AudioSource* source = References::src;
  const float length = source && source->clip() ? source->clip()->length() : 0.0f;
  // A clip without length (or none) cannot place the time; nor can a clock
  // that is not a number. Both take the first frame, as does a time before 0.
  if (!(length > 0.0f) || !std::isfinite(length)) return 0;
  const float index = std::floor((static_cast<float>(n) / length) * currentTime);
  if (!(index > 0.0f)) return 0;
  const float last = static_cast<float>(n - 1);
  return index >= last ? static_cast<int>(n - 1) : static_cast<int>(index);
}

void AudioPeer::MakeFrequencyBands(std::span<const float> spectrum) {
  AVG = 0;
  if (spectrum.empty()) return;
  const float m = data ? kSavedFrameFactor : kLiveFactor;
  std::size_t count = 0;
  for (int i = 0; i < size; ++i) {
    const int width = (2 << i) + (i == size - 1 ? 2 : 0);
    float sum = 0;
    for (int j = 0; j < width; ++j) {
      // Bins a short frame (a file from elsewhere) does not have count as silence.
      const float bin = count < spectrum.size() ? spectrum[count] : 0.0f;
      // Weighted by position: the high bands, quiet in music, still count.
      sum += bin * static_cast<float>(count + 1);
      ++count;
    }
    freqBand[static_cast<std::size_t>(i)] = (sum / static_cast<float>(count)) * m;
    AVG += freqBand[static_cast<std::size_t>(i)];
  }
  AVG = (AVG / 8.0f) * 3.5f;
}

void AudioPeer::BandBuffer() {
  for (std::size_t i = 0; i < bufferBand.size(); ++i) {
    if (freqBand[i] > bufferBand[i]) {
      bufferBand[i] = freqBand[i];
      buffDecrease[i] = baseDecrease;
    }
    // Each step falls faster than the last; one may overshoot below the raw
    // level, and the next lifts the buffer back up to it.
    if (freqBand[i] < bufferBand[i]) {
      bufferBand[i] -= buffDecrease[i];
      buffDecrease[i] *= 1.3f;
    }
  }
}

void AudioPeer::fixedUpdate() {
  if (!data) GetSpectrumAudioSource();
  const bool playing = References::src && References::src->isPlaying();
  if (playing) {
    if (data) {
      // The saved frame may lie at any byte of its file: its values are
      // copied out first, into a buffer made once (the bands read bins 0..511
      // of it; a longer frame's rest is never read).
      const SpectrumList& frames = *data;
      const std::size_t n =
          frames.empty() ? 0
                         : frames[static_cast<std::size_t>(GetIndexFromTime(References::currentSongTime))].copyTo(frame_);
      MakeFrequencyBands(std::span<const float>(frame_.data(), n));
    } else {
      MakeFrequencyBands(samples);
    }
    BandBuffer();
    prevSamples = samples;
  } else if (prevPlaying && !prevSamples.empty()) {
    // Once playback stops, the levels are taken once more from the live
    // buffer (silence by now, or zeros if it was never filled). prevSamples
    // only ever views samples; reading samples itself keeps a copy of this
    // peer from reading the buffer of the one it was copied from.
    MakeFrequencyBands(samples);
  }
  prevPlaying = playing;
}

}  // namespace beatclimb
