/*
 * Turns a song into finished samples: the plan sets the length, drums and band play bar by bar
 * into one shared mix, and mixdown comes last, once the band has finished.
 */
#include "synth/DemoSynth.h"

#include "synth/DemoBand.h"
#include "synth/DemoKit.h"
#include "synth/DemoMix.h"

namespace beatclimb::synth {
namespace {

constexpr int kFadeBars = 2;  // the song fades out over its last bars and the tail

}  // namespace

// The song is held by reference, so it must outlive this object.
DemoSynth::DemoSynth(const DemoSong& song, int rate) : song_(song), rate_(rate), plan_(makeDemoPlan(song)) {}

std::vector<float> DemoSynth::render() const {
  const auto frames = static_cast<std::size_t>(plan_.seconds() * rate_);
  DemoMix mix(rate_, frames);
  DemoKit kit(song_.style, plan_, mix, song_.seed);
  DemoBand band(song_, plan_, mix);
  for (std::size_t b = 0; b < plan_.bars.size(); ++b) {
    kit.playBar(b);
    band.playBar(b);
  }
  band.finish();
  // A 40-bar song fades from bar 38; the test keeps the unsigned subtraction from wrapping in a
  // one-bar song.
  const std::size_t fadeBar = plan_.bars.size() > kFadeBars ? plan_.bars.size() - kFadeBars : 0;
  return mix.mixdown(demoStyleSheet(song_.style), plan_.beatSeconds(), plan_.spans(DemoSection::Chorus),
                     plan_.barStart(fadeBar));
}

}  // namespace beatclimb::synth
