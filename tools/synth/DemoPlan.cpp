#include "synth/DemoPlan.h"

#include "synth/SynthRandom.h"

namespace beatclimb::synth {
namespace {

template <typename T>
const T& cycled(const std::vector<T>& items, int index) {
  return items[static_cast<std::size_t>(index) % items.size()];
}

const std::vector<Chord>& chordsFor(const DemoSong& song, DemoSection kind) {
  switch (kind) {
    case DemoSection::Chorus:
      return song.chorusChords;
    case DemoSection::Break:
      return song.breakChords;
    default:
      return song.verseChords;
  }
}

const std::vector<std::string_view>* tuneFor(const DemoSong& song, DemoSection kind) {
  switch (kind) {
    case DemoSection::Verse:
      return &song.verseTune;
    case DemoSection::Chorus:
      return &song.chorusTune;
    case DemoSection::Break:
      return &song.breakTune;
    default:
      return nullptr;
  }
}

}  // namespace

std::vector<std::pair<double, double>> DemoPlan::spans(DemoSection kind) const {
  std::vector<std::pair<double, double>> out;
  for (std::size_t b = 0; b < bars.size(); ++b) {
    if (bars[b].section != kind) continue;
    if (bars[b].indexInSection == 0 || out.empty()) out.emplace_back(barStart(b), barStart(b));
    out.back().second = barStart(b + 1);
  }
  return out;
}

DemoPlan makeDemoPlan(const DemoSong& song) {
  SynthRandom random(song.seed);
  DemoPlan plan;
  plan.bpm = song.bpm;
  for (const SectionSpan& span : song.sections) {
    const std::vector<Chord>& chords = chordsFor(song, span.kind);
    const std::vector<std::string_view>* tune = tuneFor(song, span.kind);
    const bool drums = span.kind == DemoSection::Verse || span.kind == DemoSection::Chorus;
    for (int i = 0; i < span.bars; ++i) {
      DemoBar bar{span.kind, i, span.bars, cycled(chords, i), span.transpose, {}, false};
      if (tune && !tune->empty()) bar.tune = cycled(*tune, i);
      const bool last = i == span.bars - 1;
      // Every section with drums ends on a fill, and so does a break, as the
      // build into what follows; inside a long section a phrase end now and
      // then gets one too, so a song has a launch chain every fifteen
      // seconds or so without them becoming the whole level.
      const bool phraseEnd = i % 4 == 3 && i + 1 < span.bars - 1;
      bar.fill = ((drums || span.kind == DemoSection::Break) && last) || (drums && phraseEnd && random.chance(0.35));
      plan.bars.push_back(bar);
    }
  }
  return plan;
}

}  // namespace beatclimb::synth
