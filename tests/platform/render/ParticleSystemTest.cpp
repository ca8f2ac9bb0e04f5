/*
 * Drives particle systems by hand and compares counts, positions and colours with values worked
 * out from the settings. The fixture makes an emitter, the test adjusts its settings, starts it
 * with emit or play, and then moves time on with advance. The runner never runs a frame here, so
 * the steps given to advance are the only time that passes. Gradient evaluation is tested on its
 * own at the end.
 */
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/World.h"

namespace {

using platform::Color;
using platform::Gradient;
using platform::ParticleSystem;

class ParticleSystemTest : public ::testing::Test {
 protected:
  // The emitter stands away from the origin, so particles that ignored its position would show up
  // at once.
  ParticleSystem& make(const char* name) {
    auto& object = run.world().createObject(name);
    object.transform().setPosition({1, 2, 0});
    return object.addComponent<ParticleSystem>();
  }

  platform::HeadlessRunner run;
};

TEST_F(ParticleSystemTest, BurstEmitsThatManyAtTheEmitterUpToTheCap) {
  ParticleSystem& ps = make("Boom");
  ps.settings().maxParticles = 30;
  ps.emit(12);
  ASSERT_EQ(ps.particleCount(), 12u);
  EXPECT_FLOAT_EQ(ps.particles()[0].position.x, 1);
  EXPECT_FLOAT_EQ(ps.particles()[0].position.y, 2);
  // 12 + 25 would make 37, so the cap of 30 lets only 18 of the second burst through.
  ps.emit(25);
  EXPECT_EQ(ps.particleCount(), 30u);
}

TEST_F(ParticleSystemTest, ParticlesMoveWithTheirVelocityPlusVelocityOverLifetimeX) {
  ParticleSystem& ps = make("Pad");
  ps.settings().startSpeed = 2;
  ps.settings().coneAngle = 0;  // straight up the object's y axis
  ps.setVelocityOverLifetimeX(0.5f);
  ps.emit(1);
  ps.advance(0.5f);
  ASSERT_EQ(ps.particleCount(), 1u);
  // Half a second at 0.5 sideways gives 1 + 0.25 in x, and at speed 2 upwards 2 + 1 in y.
  EXPECT_NEAR(ps.particles()[0].position.x, 1.25f, 1e-5);
  EXPECT_NEAR(ps.particles()[0].position.y, 3.0f, 1e-5);

  ps.transform().setRotation(90);  // emits towards -x now
  ps.emit(1);
  ps.advance(0.5f);
  // The emission direction turns with the object, but the extra x velocity does not: x is 1, less
  // 2 * 0.5 for the speed, plus 0.5 * 0.5, while y stays at 2. Index 1 is the new particle; the
  // first one is still alive at index 0.
  EXPECT_NEAR(ps.particles()[1].position.x, 1 - 1 + 0.25f, 1e-5);
  EXPECT_NEAR(ps.particles()[1].position.y, 2, 1e-5);
}

TEST_F(ParticleSystemTest, ColourFollowsTheGradientOverLifetime) {
  ParticleSystem& ps = make("Pad");
  // With a life of one second, a particle's age in seconds is also its place on the gradient.
  ps.settings().startLifetime = 1;
  ps.setStartColor({1, 1, 1, 1});
  // The launch pad's gradient: one colour key, alpha from 1 to 0.64705884.
  ps.setColorOverLifetime(Gradient({{{0.2f, 0.4f, 0.6f, 1}, 0}}, {{1, 0}, {0.64705884f, 1}}));
  ps.emit(1);
  EXPECT_EQ(ps.colorOf(ps.particles()[0]), (Color{0.2f, 0.4f, 0.6f, 1}));
  ps.advance(0.5f);
  Color half = ps.colorOf(ps.particles()[0]);
  EXPECT_FLOAT_EQ(half.r, 0.2f);
  EXPECT_NEAR(half.a, (1 + 0.64705884f) / 2, 1e-6);
  // The age is now 0.99, so alpha is still 0.01 of the way short of its end value. The next step
  // of 0.02 takes the age to 1.01 and removes the particle.
  ps.advance(0.49f);
  EXPECT_NEAR(ps.colorOf(ps.particles()[0]).a, 0.64705884f + 0.01f * (1 - 0.64705884f), 1e-5);
  ps.advance(0.02f);
  EXPECT_EQ(ps.particleCount(), 0u) << "past its lifetime";
}

TEST_F(ParticleSystemTest, PlayFiresBurstsAndAOneShotStopsWhenDone) {
  ParticleSystem& ps = make("Boom");
  ps.settings().looping = false;
  ps.settings().duration = 1;
  // No steady emission, so each count below comes from the bursts alone.
  ps.settings().rateOverTime = 0;
  ps.settings().startLifetime = 0.7f;
  // Each entry is a time in the cycle and a number of particles.
  ps.settings().bursts = {{0, 5}, {0.52f, 3}};
  ps.play();
  ASSERT_TRUE(ps.isPlaying());
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) ps.advance(0.05f);
  };
  frames(1);
  EXPECT_EQ(ps.particleCount(), 5u) << "the burst at 0";
  frames(9);  // t = 0.5
  EXPECT_EQ(ps.particleCount(), 5u);
  frames(1);  // t = 0.55
  EXPECT_EQ(ps.particleCount(), 8u) << "the burst at 0.52";
  // The five from the start are past their 0.7 s by now, while the three emitted around 0.52 last
  // until about 1.2 to 1.25. That is why the system still plays at 1.1, after its duration of 1
  // has ended, and has stopped by 1.5.
  frames(5);  // t = 0.8
  EXPECT_EQ(ps.particleCount(), 3u) << "the first burst lived its 0.7 s";
  frames(6);  // t = 1.1
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying()) << "its last particles still live";
  frames(8);
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, RateEmitsParticlesPerSecondAcrossLoopedCycles) {
  ParticleSystem& ps = make("Pad");
  ps.settings().duration = 0.25f;
  ps.settings().rateOverTime = 20;
  // Longer than the four seconds simulated here, so no particle expires and the count equals the
  // number emitted.
  ps.settings().startLifetime = 10;
  ps.play();
  for (int i = 0; i < 50; ++i) ps.advance(0.02f);  // one second, four cycles
  // 20 per second for one second, or 5 in each cycle of 0.25 s. The tolerance allows for a
  // particle falling just before or after the last step.
  EXPECT_NEAR(static_cast<double>(ps.particleCount()), 20.0, 1.0);
  EXPECT_TRUE(ps.isEmitting());
  ps.advance(3.0f);  // a long frame spans many cycles and keeps the rate
  // Three more seconds at 20 per second add 60 to the first 20, even though they arrive in one
  // step.
  EXPECT_NEAR(static_cast<double>(ps.particleCount()), 80.0, 2.0);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearDropsParticles) {
  ParticleSystem& ps = make("Dust");
  ps.settings().rateOverTime = 100;
  ps.play();
  ps.advance(0.1f);
  std::size_t alive = ps.particleCount();
  EXPECT_GT(alive, 0u);
  ps.stop();
  ps.advance(0.1f);
  EXPECT_EQ(ps.particleCount(), alive) << "no new ones, the old ones live on";
  ps.stop(true);
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesAndTheGlobalStreamIsUntouched) {
  platform::Random::initState(7);
  std::uint32_t expectedNext = platform::Random::nextBits();
  // Seeded again so that the global stream stands just before the value saved above. If a particle
  // system drew from that stream, the last check would get a later value.
  platform::Random::initState(7);

  ParticleSystem& a = make("A");
  ParticleSystem& b = make("B");
  for (ParticleSystem* ps : {&a, &b}) {
    // A radius and a wide cone spread the particles out, so matching positions and velocities mean
    // that both systems drew the same random values.
    ps->settings().shapeRadius = 0.5f;
    ps->settings().coneAngle = 40;
    ps->settings().rateOverTime = 50;
    ps->play();
    for (int i = 0; i < 10; ++i) ps->advance(0.02f);
  }
  ASSERT_EQ(a.particleCount(), b.particleCount());
  for (std::size_t i = 0; i < a.particleCount(); ++i) {
    EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
  }
  EXPECT_EQ(platform::Random::nextBits(), expectedNext);
}

TEST(GradientTest, EvaluatesKeysLinearlyAndHoldsBeyondThem) {
  // The halfway point, 0.5, must mix red and blue equally once the keys are sorted. Alpha comes
  // from its own keys, so the single one with value 0 holds over the whole range, whatever alpha
  // the colour keys carry.
  Gradient g({{{1, 0, 0, 1}, 0.75f}, {{0, 0, 1, 1}, 0.25f}}, {{0, 0.5f}});  // keys out of order on purpose
  struct Case {
    float t;
    Color expected;
  };
  const Case cases[] = {
      {0, {0, 0, 1, 0}}, {0.25f, {0, 0, 1, 0}}, {0.5f, {0.5f, 0, 0.5f, 0}}, {0.75f, {1, 0, 0, 0}}, {1, {1, 0, 0, 0}}};
  for (const Case& c : cases) {
    Color got = g.evaluate(c.t);
    EXPECT_NEAR(got.r, c.expected.r, 1e-6) << c.t;
    EXPECT_NEAR(got.b, c.expected.b, 1e-6) << c.t;
    EXPECT_NEAR(got.a, c.expected.a, 1e-6) << c.t;
  }
  EXPECT_EQ(Gradient().evaluate(0.3f), Color::white());
}

}  // namespace
