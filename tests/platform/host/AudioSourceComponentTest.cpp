/*
 * Checks when an audio source component is attached to the engine's output and how its playing
 * time follows the frames. The first test takes one source through playing, a scene load,
 * disabling, deactivation and destruction; the others run it without a sound system and in a
 * headless GameHost. Frames last 0.02 s, so 50 of them make one second, and the tolerance of 0.021
 * is just over one frame.
 */
#include "platform/sound/AudioSourceComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/host/GameHost.h"
#include "platform/host/SoundSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/World.h"
#include "platform/sound/NullAudioOutput.h"

using namespace platform;

namespace {

AudioClipPtr tone(float seconds) {
  constexpr int kRate = 44100;
  std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 1000 * static_cast<double>(i) / kRate));
  return std::make_shared<AudioClip>("tone", 1, kRate, std::move(samples));
}

// The music player as the game has it: named and tagged, kept across loads,
// its source reached as a plain AudioSource.
struct Fixture {
  HeadlessRunner run{0.02};
  // Members are initialized in the order declared: the runner has to exist before this line, and
  // the sound system before the constructor body loads the scene with the source.
  SoundSystem& sound = run.engine().addSubsystem<SoundSystem>(std::make_unique<NullAudioOutput>());
  AudioSourceComponent* player = nullptr;

  Fixture() {
    run.registerScene(0, [this](Scene& s) {
      GameObject& music = s.createObject("MusicPlayer");
      music.setTag("MusicPlayer");
      // player stays null until loadScene(0) runs this builder.
      player = &music.addComponent<AudioSourceComponent>();
    });
    run.registerScene(1, [](Scene& s) { s.createObject("Loading"); });
    run.loadScene(0);
  }
};

}  // namespace

TEST(AudioSourceComponent, PlaysOnTheEngineOutputWhileEnabledAndIsFoundAsAnAudioSource) {
  Fixture f;
  GameObject* music = GameObject::findWithTag("MusicPlayer");
  ASSERT_NE(music, nullptr);
  AudioSource* src = music->getComponent<AudioSource>();  // what the global references keep
  ASSERT_EQ(src, f.player);
  EXPECT_EQ(f.player->output(), &f.sound.output());
  EXPECT_TRUE(f.sound.output().isAttached(*src));

  // The test plays about three seconds in all, so a ten-second clip never reaches its end.
  src->setClip(tone(10));
  src->play();
  f.run.run(50);
  EXPECT_NEAR(src->time(), 1.0f, 0.021f);
  std::array<float, 512> spectrum{};
  f.player->getSpectrumData(spectrum, 0);
  EXPECT_GT(*std::max_element(spectrum.begin(), spectrum.end()), 0.1f) << "the output's live spectrum";

  // Kept across a scene load, it goes on playing where it was.
  f.run.world().dontDestroyOnLoad(*music);
  // The object has to be marked as kept before this load, or it would go away with scene 0.
  f.run.engine().scenes().loadScene(1);
  f.run.run(50);
  EXPECT_NEAR(src->time(), 2.0f, 0.021f);

  // Disabled, or its object deactivated, it drops out of the mix and stands still.
  for (int way = 0; way < 2; ++way) {
    if (way == 0) f.player->setEnabled(false);
    else music->setActive(false);
    EXPECT_FALSE(f.sound.output().isAttached(*src));
    EXPECT_EQ(f.player->output(), nullptr);
    const float stopped = src->time();
    f.run.run(25);
    EXPECT_EQ(src->time(), stopped);
    // On the first pass the array still holds the live spectrum, so a maximum of 0 shows that the
    // call overwrites it with silence.
    f.player->getSpectrumData(spectrum, 0);
    EXPECT_EQ(*std::max_element(spectrum.begin(), spectrum.end()), 0.0f);
    if (way == 0) f.player->setEnabled(true);
    else music->setActive(true);
    EXPECT_TRUE(f.sound.output().isAttached(*src));
    f.run.run(25);
    // 25 frames add half a second to where it stopped; the time spent detached is not caught up.
    EXPECT_NEAR(src->time(), stopped + 0.5f, 0.021f);
  }
  // From here on the object is only looked up by name, because src and f.player no longer point to
  // a usable component.
  music->destroy();
  f.run.run(2);  // mixing on after the source is gone
  EXPECT_EQ(GameObject::find("MusicPlayer"), nullptr);
}

TEST(AudioSourceComponent, WithoutASoundSystemItIsSilentAndStill) {
  HeadlessRunner run(0.02);
  auto& src = run.world().createObject("MusicPlayer").addComponent<AudioSourceComponent>();
  src.setClip(tone(1));
  src.play();
  // Ten frames would be 0.2 s of playing, but with no output to drive the source its time stays at
  // 0.
  run.run(10);
  EXPECT_EQ(src.output(), nullptr);
  EXPECT_EQ(src.time(), 0.0f);
}

TEST(AudioSourceComponent, AHeadlessHostAttachesItToTheNullOutput) {
  // maxFrames makes run() return by itself, after 10 * 0.02 = 0.2 s of simulated time.
  GameHost host({.headless = true, .frameSeconds = 0.02, .maxFrames = 10});
  auto& src = host.engine().world().createObject("MusicPlayer").addComponent<AudioSourceComponent>();
  EXPECT_EQ(src.output(), &host.audio());
  src.setClip(tone(1));
  src.play();
  EXPECT_EQ(host.run(), 0);
  EXPECT_NEAR(src.time(), 0.2f, 0.021f);
}
