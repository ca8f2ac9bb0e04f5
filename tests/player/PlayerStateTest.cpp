// The beat step, rest detection, death and revival.
#include <gtest/gtest.h>

#include "PlayerScene.h"

namespace {

using beatclimb::PlayerController;
using beatclimb::References;
using player_test::GameScene;

constexpr float kSeconds = 10;
constexpr int kFrames = 100;  // 10 frames a second: frame i starts at i / 10 s

TEST(PlayerBeat, OnlyTheNewestFrameCountsWhenTheIndexJumps) {
  GameScene s;
  beatclimb::Level level = player_test::levelWithFrames(kSeconds, kFrames);
  level.spectralFluxSamples[5].isPeak[1] = true;  // a bass beat that is skipped over
  level.spectralFluxSamples[6].isLevitationTime = true;
  level.spectralFluxSamples[7].isPeak[3] = true;  // the frame landed on: a mid beat
  s.musicPlayer(kSeconds, level);
  s.sideWalls();
  PlayerController& c = s.character({-3.0f, 2});
  c.body->setGravityScale(0);
  c.body->setVelocity({-3, 0});
  References::currentSongTime = 0.41f;  // frame 4
  s.steps(10);
  ASSERT_TRUE(c.collidingWithSlider);
  ASSERT_EQ(c.lastBeatIndex, 4);

  const float before = c.body->velocity().y;
  References::currentSongTime = 0.75f;  // frame 7: frames 5 and 6 pass unseen
  s.steps(1);
  EXPECT_EQ(c.lastBeatIndex, 7);
  EXPECT_FALSE(c.peak[1]);
  EXPECT_TRUE(c.peak[3]);
  EXPECT_FALSE(c.isLevitating);
  // The mid beat's third of the sliding speed, less one step of drag.
  const float expected = (before + c.slidingSpeed / 3) / (1 + c.slidingDrag * 0.02f);
  EXPECT_NEAR(c.body->velocity().y, expected, 0.05f);
}

TEST(PlayerRest, StandingStillInTheAirCountsAsOnAnObstacleUntilItMoves) {
  GameScene s;
  PlayerController& c = s.character({0, 3});
  c.body->setGravityScale(0);
  s.steps(3);
  ASSERT_TRUE(c.collidingWithWall) << "at rest without a contact";

  // Moving again without an obstacle under it, the rest is over.
  c.body->setVelocity({1, 0});
  s.steps(2);
  EXPECT_FALSE(c.collidingWithWall);
}

TEST(PlayerRest, AnObstacleContactKeepsTheFlagWhileTheCharacterMovesOnIt) {
  GameScene s;
  s.obstacle({0, 0}).transform().setLocalScale({6, 1, 0});
  PlayerController& c = s.character({0, 0.8f});
  s.steps(30);
  ASSERT_TRUE(c.collidingWithWall);
  c.body->setVelocity({1, 0});
  s.steps(5);
  EXPECT_TRUE(c.collidingWithWall);
}

TEST(PlayerRest, ADeadCharacterIsNotFoundAtRest) {
  GameScene s;
  s.musicPlayer(kSeconds);
  PlayerController& c = s.character({0, 3});
  s.steps(2);
  c.Die(nullptr);  // physics off: it no longer moves
  s.steps(5);
  EXPECT_FALSE(c.collidingWithWall);
}

TEST(PlayerLife, DiesOnceAndRevivesAtItsLastJumpPoint) {
  GameScene s;
  platform::AudioSource& music = s.musicPlayer(kSeconds);
  music.play();
  PlayerController& c = s.character({1, 3});
  int deaths = 0;
  c.OnDeath.add([&] { ++deaths; });
  platform::GameObject& cube = s.world().createObject("cube");
  s.steps(2);

  References::currentSongTime = 0.4f;  // within the first second
  c.Die(&cube);
  c.Die(nullptr);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(c.isDead);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_NEAR(c.timeOfDeath, -0.6f, 1e-6f) << "negative: the revive's seek must start the song at 0";
  EXPECT_FALSE(c.body->simulated());
  EXPECT_FALSE(c.playerRenderer->enabled());
  EXPECT_TRUE(c.DeathParticles->isPlaying());

  c.lastJumpPos = {-2, 7};
  c.canBeControlled = false;
  c.Revive();
  EXPECT_FALSE(c.isDead);
  EXPECT_TRUE(c.canBeControlled);
  EXPECT_FALSE(cube.activeSelf()) << "the killer is taken away";
  EXPECT_EQ(c.transform().position().x, -2);
  EXPECT_EQ(c.transform().position().y, 7);
  EXPECT_TRUE(c.body->simulated());
  EXPECT_TRUE(c.playerRenderer->enabled());
  EXPECT_TRUE(c.trail->enabled());
}

}  // namespace
