// The demo songs as written, checked without rendering them: the rules that
// make each one a good level are rules about where notes start.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "synth/DemoBand.h"
#include "synth/DemoPlan.h"
#include "synth/DemoSongBook.h"
#include "synth/DemoStyleSheet.h"
#include "synth/StepPattern.h"

namespace beatclimb::synth {
namespace {

std::string titleOf(const DemoSong& song) { return std::string(song.title); }

// The steps at which a pattern of the given kind starts a sound.
std::vector<int> drumOnsets(std::string_view bar) {
  std::vector<int> steps;
  const auto gains = parseDrumBar(bar);
  if (!gains) return {-1};
  for (int s = 0; s < kStepsPerBar; ++s) {
    if ((*gains)[static_cast<std::size_t>(s)] > 0) steps.push_back(s);
  }
  return steps;
}

std::vector<int> lineOnsets(const std::optional<StepLine>& line) {
  if (!line) return {-1};
  std::vector<int> steps;
  for (const StepNote& n : line->notes) steps.push_back(n.step);
  return steps;
}

TEST(DemoSongBook, TitlesAreFileNamesListedInTheOrderTheGameSortsThem) {
  const auto songs = DemoSongBook::songs();
  ASSERT_GE(songs.size(), 3u);
  ASSERT_LE(songs.size(), 5u);
  std::set<std::string> seen;
  std::string previous;
  for (const DemoSong& song : songs) {
    const std::string title = titleOf(song);
    ASSERT_FALSE(title.empty());
    EXPECT_TRUE(std::all_of(title.begin(), title.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == ' ';
    })) << title;
    EXPECT_NE(title.front(), ' ') << title;
    EXPECT_NE(title.back(), ' ') << title;
    EXPECT_TRUE(seen.insert(title).second) << title << " twice";
    EXPECT_LT(previous, title) << "DemoSongs sorts by name; the book must list the songs in that order";
    previous = title;
    EXPECT_EQ(DemoSongBook::find(title), &song);
  }
  EXPECT_EQ(DemoSongBook::find("Nothing Like It"), nullptr);
}

TEST(DemoSongBook, SongsDifferInStyleAndTempo) {
  std::set<DemoStyle> styles;
  std::set<double> tempi;
  for (const DemoSong& song : DemoSongBook::songs()) {
    styles.insert(song.style);
    tempi.insert(song.bpm);
  }
  EXPECT_EQ(styles.size(), DemoSongBook::songs().size());
  EXPECT_EQ(tempi.size(), DemoSongBook::songs().size());
  EXPECT_GE(*tempi.rbegin() - *tempi.begin(), 40.0) << "slow and fast songs both";
}

TEST(DemoSongBook, EverySongIsLaidOutAsAFullSong) {
  for (const DemoSong& song : DemoSongBook::songs()) {
    SCOPED_TRACE(titleOf(song));
    const DemoPlan plan = makeDemoPlan(song);
    EXPECT_GE(plan.seconds(), 60.0);
    EXPECT_LE(plan.seconds(), 150.0);
    for (DemoSection kind : {DemoSection::Verse, DemoSection::Chorus, DemoSection::Break})
      EXPECT_FALSE(plan.spans(kind).empty()) << static_cast<int>(kind);
    // The generator floats the player through four quiet seconds or more; a
    // break gives it at least seven before its last bar builds up again.
    for (const auto& [from, to] : plan.spans(DemoSection::Break)) {
      EXPECT_GE(to - plan.barSeconds() - from, 7.0) << from;
    }
    // Drums, bass, chords and a lead: every section with drums has a tune and chords.
    EXPECT_FALSE(song.verseTune.empty());
    EXPECT_FALSE(song.chorusTune.empty());
    EXPECT_FALSE(song.breakTune.empty());
    for (const auto* chords : {&song.verseChords, &song.chorusChords, &song.breakChords}) EXPECT_FALSE(chords->empty());
    // Sections with drums end on a fill, which the level makes a launch chain.
    int fills = 0;
    for (const DemoBar& bar : plan.bars) fills += bar.fill ? 1 : 0;
    EXPECT_GE(fills, 4);
  }
}

// The level hears fast runs of beats in the bass band as launch chains, and
// any note in the low midrange or below in a break as a reason not to float.
// Tunes therefore stay high, in breaks higher still.
TEST(DemoSongBook, TunesParseAndStayAboveTheBandsTheLevelCounts) {
  for (const DemoSong& song : DemoSongBook::songs()) {
    SCOPED_TRACE(titleOf(song));
    const DemoPlan plan = makeDemoPlan(song);
    for (const DemoBar& bar : plan.bars) {
      if (bar.tune.empty()) continue;
      const auto line = parseTuneBar(bar.tune, song.scale);
      ASSERT_TRUE(line) << "\"" << bar.tune << "\"";
      const int lowest = bar.section == DemoSection::Break ? kLowestBreakNote : kLowestFreeNote;
      for (const StepNote& n : line->notes) EXPECT_GE(song.leadTonic + n.semitones + bar.transpose, lowest) << bar.tune;
    }
  }
}

TEST(DemoSongBook, NothingStartsInTheBassBandBetweenTheGridOfItsStyle) {
  for (const DemoSong& song : DemoSongBook::songs()) {
    SCOPED_TRACE(titleOf(song));
    const DemoStyleSheet& sheet = demoStyleSheet(song.style);
    const int grid = sheet.bassGridSteps;
    ASSERT_GT(grid, 0);
    // Two onsets a grid apart are further apart than the generator's
    // quarter-second launch gap, with a frame (23 ms) to spare.
    EXPECT_GT(grid * makeDemoPlan(song).stepSeconds(), 0.25 + 0.024);
    const auto onGrid = [&](const std::vector<int>& steps, const char* what) {
      for (int s : steps) EXPECT_TRUE(s >= 0 && s % grid == 0) << what << " at step " << s;
    };
    for (const DrumBars* bars : {&sheet.intro, &sheet.verse, &sheet.chorus, &sheet.outro}) {
      if (!bars->kick.empty()) onGrid(drumOnsets(bars->kick), "kick");
      if (!bars->snare.empty()) onGrid(drumOnsets(bars->snare), "snare");
      for (std::string_view high : {bars->hat, bars->openHat, bars->shaker, bars->ride}) {
        if (!high.empty()) {
          EXPECT_TRUE(parseDrumBar(high)) << high;
        }
      }
    }
    onGrid(lineOnsets(parseSemitoneBar(sheet.verseBass)), "verse bass");
    onGrid(lineOnsets(parseSemitoneBar(sheet.chorusBass)), "chorus bass");
    for (const KeysPart* keys : {&sheet.verseKeys, &sheet.chorusKeys}) {
      const auto strikes = parseStrikeBar(keys->rhythm);
      ASSERT_TRUE(strikes) << keys->rhythm;
      // Chords voiced high may move freely; their root low in the band may not.
      if (keys->low >= kLowestFreeNote) continue;
      for (const StepNote& n : *strikes) EXPECT_EQ(n.step % grid, 0) << "chord at step " << n.step;
    }
  }
}

TEST(DemoSongBook, LowChordsKeepOnlyTheirRootInTheBassBand) {
  // Gm9 voiced from G3: G3 alone below B4, Bb, F and A above.
  const std::vector<int> split = DemoBand::voicing({2, ChordQuality::Minor9}, 65, 55);
  EXPECT_EQ(split, (std::vector<int>{55, 77, 81, 82}));
  // A pad that rises too slowly to beat may stay close: G3 A3 Bb3 F4.
  const std::vector<int> close = DemoBand::voicing({2, ChordQuality::Minor9}, 65, 55, false);
  EXPECT_EQ(close, (std::vector<int>{55, 57, 58, 65}));
  // High voicings are unchanged: C major from C5.
  EXPECT_EQ(DemoBand::voicing({0, ChordQuality::Major}, 72, 72), (std::vector<int>{72, 76, 79}));
}

}  // namespace
}  // namespace beatclimb::synth
