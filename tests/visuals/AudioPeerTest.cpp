#include "visuals/AudioPeer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <numbers>

#include "pipeline/MusicHandler.h"
#include "pipeline/References.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/host/SoundSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/sound/NullAudioOutput.h"
#include "storage/FileHandler.h"
#include "support/TempDir.h"

// Counts allocations, for the fixed step that must make none.
namespace {
std::atomic<long> g_allocations{0};
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer owns operator new (replacing it would leave its own
// variants freeing through ours); it reports every allocation to this hook.
extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t) { ++g_allocations; }
#else
// g++ takes a replaced operator new for a distinct allocator and warns when
// its memory reaches free(), which is where this one got it.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace beatclimb {
namespace {

constexpr int kRate = platform::NullAudioOutput::kDefaultSampleRate;

// Reaches the fixed step directly, for the allocation count.
struct PeerProbe : AudioPeer {
  using AudioPeer::fixedUpdate;
};

// A music player: the peer beside a source that plays through a null sound
// output on the simulated clock.
class AudioPeerTest : public ::testing::Test {
 protected:
  AudioPeerTest() {
    sound = &run.engine().addSubsystem<platform::SoundSystem>(std::make_unique<platform::NullAudioOutput>());
    sound->output().attach(source);
    References::src = &source;
    References::currentSong = "Peer Song";
    References::currentSongTime = 0;
    player = &run.world().createObject("MusicPlayer");
    peer = &player->addComponent<PeerProbe>();
    peer->baseDecrease = 0.01f;
    platform::Log::toSink([this](std::string_view line) { log.emplace_back(line); });
  }
  ~AudioPeerTest() override {
    platform::Log::quiet();
    sound->output().detach(source);
    References::src = src_;
    References::currentSong.clear();
    References::currentSongTime = 0;
  }

  // A full-scale sine centred on a live bin, seconds long, stereo.
  static platform::AudioClipPtr sine(int bin, float seconds, float amplitude = 1.0f) {
    const int n = static_cast<int>(seconds * kRate);
    std::vector<float> samples(static_cast<std::size_t>(n) * 2);
    for (int i = 0; i < n; ++i) {
      const float v = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * bin * i / 1024.0));
      samples[2 * static_cast<std::size_t>(i)] = samples[2 * static_cast<std::size_t>(i) + 1] = v;
    }
    return std::make_shared<platform::AudioClip>("sine", 2, kRate, std::move(samples));
  }
  static platform::AudioClipPtr silence(float seconds) {
    return std::make_shared<platform::AudioClip>(
        "silence", 1, kRate, std::vector<float>(static_cast<std::size_t>(seconds * kRate)));
  }
  // n frames, frame i reading i in bin 0 and nothing else.
  static SpectrumList numberedFrames(int n) {
    SpectrumList frames(static_cast<std::size_t>(n), std::vector<float>(kSpectrumBins, 0.0f));
    for (int i = 0; i < n; ++i) frames.mutableFrame(static_cast<std::size_t>(i))[0] = static_cast<float>(i);
    return frames;
  }
  // Steps with the music clock advanced as the game scene advances it.
  void step(int frames) {
    for (int i = 0; i < frames; ++i) {
      run.run(1);
      if (source.isPlaying()) References::currentSongTime += 0.02f;
    }
  }

  testing_support::ScopedDataPath data;
  platform::HeadlessRunner run{0.02};  // one fixed step a frame
  platform::SoundSystem* sound = nullptr;
  platform::AudioSource source;
  platform::GameObject* player = nullptr;
  PeerProbe* peer = nullptr;
  std::vector<std::string> log;

 private:
  platform::AudioSource* src_ = References::src;
};

TEST_F(AudioPeerTest, BandsAreWeightedMeansOfTheirBinsAndAvgTheirScaledMean) {
  struct Case {
    const char* name;
    bool saved;
    std::size_t bin;
    std::size_t band;
    float level;  // of that band, before the factor
  } cases[] = {
      // Bin 0 alone: weight 1, divided by the running count 2.
      {"bin 0, saved frames", true, 0, 0, 0.5f},
      {"bin 0, live", false, 0, 0, 0.5f},
      {"bin 13, the end of band 2", true, 13, 2, 14.0f / 14.0f},
      {"bin 511, the end of band 7", false, 511, 7, 512.0f / 512.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    peer->data = c.saved ? std::optional<SpectrumList>(numberedFrames(1)) : std::nullopt;
    const float m = c.saved ? AudioPeer::kSavedFrameFactor : AudioPeer::kLiveFactor;
    std::vector<float> spectrum(kSpectrumBins, 0.0f);
    spectrum[c.bin] = 1.0f;
    peer->MakeFrequencyBands(spectrum);
    for (std::size_t b = 0; b < AudioPeer::size; ++b) {
      EXPECT_FLOAT_EQ(peer->freqBand[b], b == c.band ? c.level * m : 0.0f) << "band " << b;
    }
    EXPECT_FLOAT_EQ(peer->AVG, c.level * m / 8 * 3.5f);
  }
}

TEST_F(AudioPeerTest, AnEmptySpectrumZeroesAvgAndAShortOneReadsSilencePastItsEnd) {
  peer->freqBand.fill(0.25f);
  peer->MakeFrequencyBands({});
  EXPECT_EQ(peer->AVG, 0.0f);
  EXPECT_EQ(peer->freqBand[3], 0.25f) << "the bands keep their last values";

  const std::vector<float> shortFrame(10, 1.0f);  // a frame from a file written elsewhere
  peer->MakeFrequencyBands(shortFrame);
  // Band 2 holds bins 6..13, of which 6..9 are there: (7 + 8 + 9 + 10) / 14.
  EXPECT_FLOAT_EQ(peer->freqBand[2], 34.0f / 14.0f * AudioPeer::kLiveFactor);
  EXPECT_EQ(peer->freqBand[3], 0.0f);
}

TEST_F(AudioPeerTest, ABandBufferJumpsUpAtOnceAndFallsFasterEachStep) {
  peer->baseDecrease = 0.1f;
  peer->freqBand[0] = 1.0f;
  peer->BandBuffer();
  EXPECT_EQ(peer->bufferBand[0], 1.0f);
  peer->freqBand[0] = 0.0f;  // silence
  const float expected[] = {0.9f, 0.77f, 0.601f, 0.3813f, 0.09569f, -0.275603f};
  for (float e : expected) {
    peer->BandBuffer();
    EXPECT_NEAR(peer->bufferBand[0], e, 1e-5f);
  }
  peer->BandBuffer();  // below the raw level: lifted back to it
  EXPECT_EQ(peer->bufferBand[0], 0.0f);
  EXPECT_FLOAT_EQ(peer->buffDecrease[0], 0.1f);
}

TEST_F(AudioPeerTest, TheFrameForATimeStaysWithinTheFrameList) {
  source.setClip(silence(10));  // 100 frames over 10 s: 10 a second
  peer->data = numberedFrames(100);
  struct Case {
    float time;
    int index;
  } cases[] = {
      {0.0f, 0},   {5.05f, 50}, {9.99f, 99},  {10.0f, 99}, {60.0f, 99},
      {-0.5f, 0},  {-1e9f, 0},  {std::numeric_limits<float>::quiet_NaN(), 0},
      {std::numeric_limits<float>::infinity(), 99},
  };
  for (const Case& c : cases) EXPECT_EQ(peer->GetIndexFromTime(c.time), c.index) << c.time;

  source.setClip(silence(0));  // a clip without length places nothing
  EXPECT_EQ(peer->GetIndexFromTime(3.0f), 0);
  source.setClip(nullptr);
  EXPECT_EQ(peer->GetIndexFromTime(3.0f), 0);
  peer->data.reset();
  EXPECT_EQ(peer->GetIndexFromTime(3.0f), 0);
}

TEST_F(AudioPeerTest, SavedFramesAreReadAtTheMusicClock) {
  // In memory, and as the game has them: read in place from the song's
  // file, where every other frame starts off a four-byte boundary.
  ASSERT_TRUE(FileHandler::saveSpectrumData(numberedFrames(100)));
  for (const bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "read from the file" : "in memory");
    source.setClip(silence(10));
    peer->data = fromFile ? FileHandler::getCurrentSpectrumData() : numberedFrames(100);
    ASSERT_TRUE(peer->data);
    EXPECT_EQ(peer->data->isView(), fromFile);
    peer->bufferBand.fill(0.0f);
    References::currentSongTime = 0;
    source.play();
    step(1);  // the clock was 0 during the step
    EXPECT_FLOAT_EQ(peer->freqBand[0], 0.0f);
    References::currentSongTime = 4.25f;
    step(1);
    EXPECT_FLOAT_EQ(peer->freqBand[0], 0.5f * 42 * AudioPeer::kSavedFrameFactor);
    EXPECT_FLOAT_EQ(peer->bufferBand[0], peer->freqBand[0]);
    References::currentSongTime = 99.0f;  // past the clip: the last frame
    step(1);
    EXPECT_FLOAT_EQ(peer->freqBand[0], 0.5f * 99 * AudioPeer::kSavedFrameFactor);
    References::currentSongTime = -2.0f;  // a clock before the song: the first
    step(1);
    EXPECT_FLOAT_EQ(peer->freqBand[0], 0.0f);

    peer->data = SpectrumList{};  // nothing to index: silence, not a crash
    step(1);
    EXPECT_EQ(peer->AVG, 0.0f);
  }
}

TEST_F(AudioPeerTest, TheLiveSpectrumGivesTheSongsOwnLevelDownToABarelyAudibleVolume) {
  // Bin 40 lies in band 4 (bins 30..61).
  float levels[3] = {};
  const float volumes[3] = {1.0f, 0.14f, 0.02f};
  for (int i = 0; i < 3; ++i) {
    source.setClip(sine(40, 2));
    source.setVolume(volumes[i]);
    source.play();
    step(10);
    levels[i] = peer->freqBand[4];
    for (std::size_t b : {0u, 1u, 2u, 7u}) EXPECT_LT(peer->freqBand[b], levels[i] / 50) << "band " << b;
  }
  // The sine reads 0.5 in bin 40 and leaks into its neighbours through the
  // Blackman window (0.25 / 0.42 of it in bins 39 and 41, 0.04 / 0.42 in 38
  // and 42), each weighted by its position plus one, over 62.
  EXPECT_NEAR(levels[0], (0.5f * 41 + 0.298f * 82 + 0.048f * 82) / 62 * AudioPeer::kLiveFactor, 0.01f);
  EXPECT_NEAR(levels[1], levels[0], levels[0] * 1e-3f);
  // Barely audible, the volume is undone only as far as 0.05: 0.02 / 0.05.
  EXPECT_NEAR(levels[2], levels[0] * 0.4f, levels[0] * 1e-3f);
}

TEST_F(AudioPeerTest, StoppingRecomputesOnceFromTheLiveBufferAndKeepsTheBandBuffers) {
  struct Case {
    const char* name;
    bool saved;
  } cases[] = {{"saved frames in use, no live spectrum ever taken", true}, {"live spectrum", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    source.setClip(sine(40, 2));
    peer->data = c.saved ? std::optional<SpectrumList>(numberedFrames(100)) : std::nullopt;
    References::currentSongTime = 1.0f;
    source.play();
    step(5);
    ASSERT_GT(peer->AVG, 0.0f);
    const auto buffers = peer->bufferBand;
    source.pause();
    step(1);
    EXPECT_EQ(peer->AVG, 0.0f);
    EXPECT_EQ(peer->bufferBand, buffers);
    step(3);
    EXPECT_EQ(peer->AVG, 0.0f);
    EXPECT_EQ(peer->bufferBand, buffers);
  }
}

TEST_F(AudioPeerTest, EachMusicLoadReloadsTheCurrentSongsSavedFramesUntilThePeerIsDestroyed) {
  step(1);  // started: listening to the music loader
  MusicHandler::musicLoadedEvent.invoke();
  EXPECT_FALSE(peer->data);
  ASSERT_TRUE(FileHandler::saveSpectrumData(numberedFrames(3)));
  MusicHandler::musicLoadedEvent.invoke();
  ASSERT_TRUE(peer->data);
  EXPECT_EQ(peer->data->size(), 3u);
  // A saved list without frames selects the live spectrum.
  ASSERT_TRUE(FileHandler::saveSpectrumData({}));
  peer->onMusicLoad();
  EXPECT_FALSE(peer->data);
  std::erase_if(log, [](const std::string& line) { return line.rfind("data: ", 0) != 0; });
  EXPECT_EQ(log, (std::vector<std::string>{"data: False", "data: True", "data: False"}));

  const std::size_t listeners = MusicHandler::musicLoadedEvent.size();
  player->destroy();
  step(1);
  EXPECT_EQ(MusicHandler::musicLoadedEvent.size(), listeners - 1);
}

TEST_F(AudioPeerTest, ACopyNeverRemovesTheListenerOfItsOriginal) {
  step(1);
  const std::size_t listeners = MusicHandler::musicLoadedEvent.size();
  platform::GameObject& copy = run.world().instantiate(*player);
  copy.destroy();  // before it ever started
  step(1);
  EXPECT_EQ(MusicHandler::musicLoadedEvent.size(), listeners);
  ASSERT_TRUE(FileHandler::saveSpectrumData(numberedFrames(2)));
  MusicHandler::musicLoadedEvent.invoke();
  EXPECT_TRUE(peer->data) << "the original still listens";
}

TEST_F(AudioPeerTest, TheFixedStepAllocatesNothing) {
  source.setClip(sine(40, 2));
  source.play();
  step(2);
  ASSERT_TRUE(FileHandler::saveSpectrumData(numberedFrames(100)));
  const std::optional<SpectrumList> sources[] = {std::nullopt, numberedFrames(100), FileHandler::getCurrentSpectrumData()};
  ASSERT_TRUE(sources[2] && sources[2]->isView());
  for (const std::optional<SpectrumList>& frames : sources) {
    SCOPED_TRACE(!frames ? "live spectrum" : frames->isView() ? "saved frames read from the file" : "saved frames");
    peer->data = frames;
    const long before = g_allocations.load();
    for (int i = 0; i < 50; ++i) {
      References::currentSongTime = 0.02f * static_cast<float>(i);
      peer->fixedUpdate();
    }
    EXPECT_EQ(g_allocations.load(), before);
  }
}

}  // namespace
}  // namespace beatclimb
