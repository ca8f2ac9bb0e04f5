#include "platform/sound/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound/NullAudioOutput.h"

namespace platform {
namespace {

// The test main runs every binary with SDL_AUDIODRIVER=dummy; SDL's dummy
// driver opens a device that consumes samples on its own thread.
class SdlAudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    ASSERT_NE(driver, nullptr);
    ASSERT_EQ(std::string(driver), "dummy");
  }
};

TEST_F(SdlAudioOutputTest, OpensAndClosesOnTheDummyDriver) {
  for (int round = 0; round < 2; ++round) {  // the subsystem is released and taken again
    std::string error;
    auto output = SdlAudioOutput::open(&error);
    ASSERT_NE(output, nullptr) << error;
    EXPECT_TRUE(output->isDevice());
    EXPECT_GT(output->sampleRate(), 0);
    EXPECT_EQ(output->driverName(), "dummy");
    output->update(1.0f / 60.0f);
  }
}

TEST_F(SdlAudioOutputTest, MixesAnAttachedSourceOnTheDeviceThread) {
  std::string error;
  auto output = SdlAudioOutput::open(&error);
  ASSERT_NE(output, nullptr) << error;
  AudioSource source;
  ASSERT_TRUE(output->attach(source));
  source.setClip(std::make_shared<AudioClip>("tone", 1, 44100, std::vector<float>(44100 * 10, 0.5f)));
  source.play();
  // Progress, not speed: wait generously until the device thread has taken a
  // whole spectrum frame. The position moves while a block is mixed and the
  // block reaches the spectrum's history just after, so wait for both.
  std::vector<float> bins(512);
  const auto heard = [&] {
    output->getSpectrumData(bins, 0);
    return source.time() > 0.0f && bins[0] > 0.49f;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!heard() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GT(source.time(), 0.0f);
  EXPECT_NEAR(bins[0], 0.5f, 0.01f) << "a constant 0.5 reads 0.5 in bin 0 once a whole frame went out";
}

TEST_F(SdlAudioOutputTest, SourceMayOutliveTheDevice) {
  AudioSource source;
  source.setClip(std::make_shared<AudioClip>("tone", 1, 44100, std::vector<float>(4410, 0.5f)));
  {
    std::string error;
    auto output = SdlAudioOutput::open(&error);
    ASSERT_NE(output, nullptr) << error;
    ASSERT_TRUE(output->attach(source));
    source.play();
  }
  NullAudioOutput null;
  EXPECT_TRUE(null.attach(source));
}

TEST(AudioOutputCreateTest, HeadlessAndDummyDriverGiveTheNullOutput) {
  for (const bool headless : {true, false}) {
    const auto output = AudioOutput::create(headless);
    ASSERT_NE(output, nullptr);
    EXPECT_FALSE(output->isDevice()) << "headless " << headless;
    EXPECT_EQ(output->sampleRate(), NullAudioOutput::kDefaultSampleRate);
  }
}

}  // namespace
}  // namespace platform
