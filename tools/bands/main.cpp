// beatclimb-band-levels FILE...
//
// Plays each song through AudioPeer twice on the simulated clock, once from
// its saved spectrum frames (computed here as the analysis computes them)
// and once from the sound output's live spectrum, and prints, per song and
// over all songs, how the two band levels and AVG compare: the ratio of
// saved to live at the median and the 95th centile of the playing steps.
// The live factor in AudioPeer.cpp comes from these figures.
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "analysis/Mixdown.h"
#include "analysis/SpectrumList.h"
#include "pipeline/References.h"
#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioSource.h"
#include "platform/dsp/FrameSpectra.h"
#include "platform/host/SoundSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/sound/NullAudioOutput.h"
#include "visuals/AudioPeer.h"

namespace {

using beatclimb::AudioPeer;
using beatclimb::References;
using Series = std::array<std::vector<float>, AudioPeer::size + 1>;  // bands 0..7, then AVG

constexpr double kStep = 0.02;  // seconds, the fixed step

beatclimb::SpectrumList savedFrames(const platform::AudioClip& clip) {
  const std::span<const float> data = clip.data();
  std::vector<float> mono(static_cast<std::size_t>(clip.samples()));
  beatclimb::Mixdown(clip.channels(), mono).mix(data);
  const std::size_t frames = mono.size() / 1024;
  beatclimb::SpectrumList out;
  platform::FrameSpectra spectra(1024);
  spectra.compute(mono, 0, out.appendFrames(frames, spectra.bins()));
  return out;
}

// Every playing step of the song through a peer on the music player object.
Series play(const platform::AudioClipPtr& clip, std::optional<beatclimb::SpectrumList> frames) {
  platform::HeadlessRunner run(kStep);
  auto& sound = run.engine().addSubsystem<platform::SoundSystem>(std::make_unique<platform::NullAudioOutput>());
  platform::AudioSource source;
  source.setClip(clip);
  sound.output().attach(source);
  References::src = &source;
  References::currentSongTime = 0;
  auto& peer = run.world().createObject("MusicPlayer").addComponent<AudioPeer>();
  peer.data = std::move(frames);
  source.play();
  Series out;
  const int steps = static_cast<int>(clip->length() / kStep) - 1;
  for (int i = 0; i < steps && source.isPlaying(); ++i) {
    run.run(1);
    References::currentSongTime += static_cast<float>(kStep);
    for (int b = 0; b < AudioPeer::size; ++b) out[static_cast<std::size_t>(b)].push_back(peer.freqBand[static_cast<std::size_t>(b)]);
    out[AudioPeer::size].push_back(peer.AVG);
  }
  sound.output().detach(source);
  References::src = nullptr;
  return out;
}

float centile(std::vector<float> v, double q) {
  if (v.empty()) return 0;
  const std::size_t k = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

float ratio(float saved, float live) { return live > 0 ? saved / live : 0; }

void summary(const char* what, std::vector<float> r) {
  std::sort(r.begin(), r.end());
  if (r.empty()) return;
  std::printf("%-28s median %.3f  (min %.3f, max %.3f)\n", what, centile(r, 0.5), r.front(), r.back());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<float> avg50, avg95;
  std::array<std::vector<float>, AudioPeer::size> band50;
  std::printf("%-40s %8s %8s %8s %8s %6s %6s\n", "song", "sAVG50", "lAVG50", "sAVG95", "lAVG95", "r50", "r95");
  for (int a = 1; a < argc; ++a) {
    std::string error;
    const platform::AudioClipPtr clip = platform::decodeAudioFile(argv[a], &error);
    if (!clip) {
      std::fprintf(stderr, "%s\n", error.c_str());
      continue;
    }
    const Series saved = play(clip, savedFrames(*clip));
    const Series live = play(clip, std::nullopt);
    const float s50 = centile(saved[AudioPeer::size], 0.5), l50 = centile(live[AudioPeer::size], 0.5);
    const float s95 = centile(saved[AudioPeer::size], 0.95), l95 = centile(live[AudioPeer::size], 0.95);
    std::printf("%-40.40s %8.3f %8.3f %8.3f %8.3f %6.3f %6.3f\n", clip->name().c_str(), s50, l50, s95, l95,
                ratio(s50, l50), ratio(s95, l95));
    avg50.push_back(ratio(s50, l50));
    avg95.push_back(ratio(s95, l95));
    for (std::size_t b = 0; b < band50.size(); ++b) band50[b].push_back(ratio(centile(saved[b], 0.5), centile(live[b], 0.5)));
  }
  std::printf("\nsaved / live over %zu songs, with the live factor %.4f:\n", avg50.size(), AudioPeer::kLiveFactor);
  summary("AVG at the median step", avg50);
  summary("AVG at the 95th centile", avg95);
  for (std::size_t b = 0; b < band50.size(); ++b) summary(("band " + std::to_string(b) + ", median").c_str(), band50[b]);
  if (!avg50.empty()) {
    std::sort(avg50.begin(), avg50.end());
    std::printf("live factor that matches AVG at the median step: %.4f\n", AudioPeer::kLiveFactor * centile(avg50, 0.5));
  }
  return 0;
}
