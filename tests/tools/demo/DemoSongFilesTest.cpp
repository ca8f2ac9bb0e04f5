// The demo songs the build rendered, played through the game's own analysis
// and level generator: each must give the level what it was written for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "pipeline/SongPreparation.h"
#include "pipeline/support/SharedSongState.h"
#include "platform/audio/AudioDecoder.h"
#include "platform/core/RoutineScheduler.h"
#include "support/TempDir.h"
#include "synth/DemoSongBook.h"
#include "synth/DemoSynth.h"
#include "synth/SynthCommand.h"

namespace beatclimb::synth {

// For gtest's messages: the title, not the bytes.
void PrintTo(const DemoSong& song, std::ostream* os) { *os << song.title; }

namespace {

namespace fs = std::filesystem;

fs::path builtSong(const DemoSong& song) { return fs::path(BEATCLIMB_DEMO_DIR) / (std::string(song.title) + ".ogg"); }

double rms(std::span<const float> interleaved, int rate, double from, double to) {
  const auto first = static_cast<std::size_t>(from * rate) * 2;
  const auto last = std::min(interleaved.size(), static_cast<std::size_t>(to * rate) * 2);
  double sum = 0;
  for (std::size_t i = first; i < last; ++i) sum += double(interleaved[i]) * interleaved[i];
  return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0.0;
}

TEST(DemoSongFiles, TheBuildRendersExactlyTheBook) {
  std::set<std::string> built;
  for (const auto& entry : fs::directory_iterator(BEATCLIMB_DEMO_DIR)) built.insert(entry.path().filename().string());
  std::set<std::string> book;
  for (const DemoSong& song : DemoSongBook::songs()) book.insert(std::string(song.title) + ".ogg");
  EXPECT_EQ(built, book) << "cmake/GameData.cmake lists other titles than DemoSongBook";
}

// The built file is what the synthesiser makes now: rendered and encoded
// again, it decodes to the same samples. Shown for the quickest song to
// render; the others differ only in what they play.
TEST(DemoSongFiles, TheBuiltFileIsWhatTheSynthesiserMakes) {
  const auto songs = DemoSongBook::songs();
  const DemoSong& song = *std::min_element(songs.begin(), songs.end(), [](const DemoSong& a, const DemoSong& b) {
    return makeDemoPlan(a).seconds() < makeDemoPlan(b).seconds();
  });
  std::string error;
  const auto built = platform::decodeAudioFile(builtSong(song).string(), &error);
  ASSERT_NE(built, nullptr) << error;
  testing_support::TempDir dir;
  const std::string again = (dir.path() / "again.ogg").string();
  ASSERT_TRUE(writeDemoSong(again, song, &error)) << error;
  const auto twin = platform::decodeAudioFile(again, &error);
  ASSERT_NE(twin, nullptr) << error;
  EXPECT_TRUE(std::equal(built->data().begin(), built->data().end(), twin->data().begin(), twin->data().end()))
      << song.title;
}

class DemoSongFile : public ::testing::TestWithParam<DemoSong> {};

TEST_P(DemoSongFile, IsTheSongAsTheSynthesiserRendersIt) {
  const DemoSong& song = GetParam();
  const DemoPlan plan = makeDemoPlan(song);
  std::string error;
  const auto clip = platform::decodeAudioFile(builtSong(song).string(), &error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 44100);
  EXPECT_NEAR(clip->length(), plan.seconds(), 0.05);
  EXPECT_GE(clip->length(), 60.0f);
  EXPECT_LE(clip->length(), 150.0f);
  const auto data = clip->data();
  const float peak =
      std::abs(*std::max_element(data.begin(), data.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
  EXPECT_LT(peak, 1.0f) << "the decoded song clips";
  EXPECT_GT(peak, 0.5f);

  // Quiet breaks, loud choruses.
  const auto choruses = plan.spans(DemoSection::Chorus);
  double loud = 0;
  for (const auto& [from, to] : choruses) loud = std::max(loud, rms(data, 44100, from, to));
  for (const auto& [from, to] : plan.spans(DemoSection::Break))
    EXPECT_LT(rms(data, 44100, from + 1, to - plan.barSeconds()), 0.5 * loud) << "break at " << from;
}

// Rendering depends on nothing but the song: the same samples every time.
// (At a low rate, which runs every voice and effect the same way at a
// fraction of the cost.)
TEST_P(DemoSongFile, RendersTheSameSamplesEveryTime) {
  constexpr int kRate = 8000;  // Hz
  const std::vector<float> first = DemoSynth(GetParam(), kRate).render();
  EXPECT_EQ(first.size(), 2 * static_cast<std::size_t>(makeDemoPlan(GetParam()).seconds() * kRate));
  EXPECT_TRUE(DemoSynth(GetParam(), kRate).render() == first);
}

TEST_P(DemoSongFile, GivesTheLevelAFloatLaunchChainsAndObstacles) {
  const DemoSong& song = GetParam();
  const DemoPlan plan = makeDemoPlan(song);
  testing_support::SharedSongState state;
  testing_support::ScopedDataPath data;
  platform::RoutineScheduler scheduler;
  SongPreparation preparation(scheduler);
  preparation.start(builtSong(song).string());
  ASSERT_TRUE(preparation.runToEnd());
  ASSERT_TRUE(preparation.succeeded()) << preparation.failure()->reason;
  const PreparedSong& prepared = *preparation.result();
  const int fps = prepared.samplesPerSecond;
  ASSERT_GT(fps, 0);

  // A levitation stretch of the generator's four seconds or more, and
  // only where the song has its breaks.
  EXPECT_GE(prepared.stats.levitationFrames, 4 * fps);
  const auto breaks = plan.spans(DemoSection::Break);
  for (const SpectralFluxInfo& frame : prepared.level.spectralFluxSamples) {
    if (!frame.isLevitationTime) continue;
    const bool inBreak = std::any_of(breaks.begin(), breaks.end(), [&](const auto& span) {
      return frame.time >= span.first - 1.0 && frame.time <= span.second + 1.0;
    });
    ASSERT_TRUE(inBreak) << "levitation at " << frame.time << " s, outside the breaks";
  }

  // One launch chain per fill; a fill may blur into the downbeat after it,
  // and the last near-silent second may add one.
  int fills = 0;
  for (const DemoBar& bar : plan.bars) fills += bar.fill ? 1 : 0;
  EXPECT_GE(prepared.launchGroups, fills - 1);
  EXPECT_LE(prepared.launchGroups, fills + 1);
  EXPECT_GE(prepared.stats.pads, 4 * prepared.launchGroups);

  // Between one and three obstacles a second, as the generator's density
  // allows, and more of them in the choruses than in the breaks.
  EXPECT_GE(prepared.stats.obstacles, static_cast<int>(prepared.seconds * 0.9f));
  EXPECT_LE(prepared.stats.obstacles, static_cast<int>(prepared.seconds * 3));
  const auto meanDensity = [&](DemoSection kind) {
    double sum = 0;
    int count = 0;
    for (const auto& [from, to] : plan.spans(kind)) {
      for (int s = static_cast<int>(from) + 1;
           s < static_cast<int>(to) && s < static_cast<int>(prepared.level.subLevels.size()); ++s) {
        sum += prepared.level.subLevels[static_cast<std::size_t>(s)].density;
        ++count;
      }
    }
    return count ? sum / count : 0.0;
  };
  EXPECT_GE(meanDensity(DemoSection::Chorus), meanDensity(DemoSection::Break));
}

std::string nameOf(const ::testing::TestParamInfo<DemoSong>& info) {
  std::string name(info.param.title);
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  return name;
}

INSTANTIATE_TEST_SUITE_P(Book, DemoSongFile,
                         ::testing::ValuesIn(DemoSongBook::songs().begin(), DemoSongBook::songs().end()), nameOf);

}  // namespace
}  // namespace beatclimb::synth
