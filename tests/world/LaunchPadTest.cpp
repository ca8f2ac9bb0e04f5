// Launch pads: the launch, the light-up, the facing, and the destructer.
#include <gtest/gtest.h>

#include <cmath>

#include "WorldScene.h"

namespace {

using beatclimb::LaunchPadController;
using beatclimb::PadDirection;
using beatclimb::PlayerController;
using world_test::WorldScene;

// Adds a pad and a climber to the shared scene. The tests pass the climber's collider to
// onTriggerEnter by hand, so a touch comes at a known point between steps and from a known place.
struct PadScene : WorldScene {
  LaunchPadController& pad(platform::Vector2 at) {
    platform::GameObject& o = world().instantiate(padTemplate());
    o.transform().setPosition({at.x, at.y, 0});
    return *o.getComponent<LaunchPadController>();
  }
  // Starts with gravity on and its x frozen, the reverse of what a launch must leave, so the
  // checks on gravity scale and constraints cannot pass by default. The light-up tests compare the
  // pad's colour with the one set here.
  PlayerController& floatingCharacter(platform::Vector2 at) {
    PlayerController& c = character(at);
    c.body->setGravityScale(1);
    c.body->setConstraints(platform::RigidbodyConstraints2D::FreezePositionXAndRotation);
    c.playerRenderer->setColor({1, 1, 0, 1});
    return c;
  }
  platform::Collider& colliderOf(PlayerController& c) {
    return *c.gameObject().getComponent<platform::BoxCollider2D>();
  }
};

struct LaunchCase {
  // Becomes the suffix of the generated test's name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  platform::Vector2 player;  // where the character touches the pad at (0, 10)
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in failures
// instead of the struct's raw bytes.
void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class Launch : public ::testing::TestWithParam<LaunchCase> {};

// The next pad 5 units away, a quarter second to get there: 20 units a
// second, heading from the character to the target.
TEST_P(Launch, CoversThePadsDistanceInItsJumpTimeFromWhereTheCharacterIs) {
  const LaunchCase& k = GetParam();
  PadScene s;
  LaunchPadController& p = s.pad({0, 10});
  p.target = {5, 10};
  p.jumpTime = 0.25f;
  PlayerController& c = s.floatingCharacter(k.player);
  p.onTriggerEnter(s.colliderOf(c));  // the touch, before any step moves the character

  const platform::Vector2 v = c.body->velocity();
  EXPECT_NEAR(v.length(), 20, 1e-4f);
  // The off-centre case tells pad from character: from (-0.3, 10.4) the target is 5.3 right and
  // 0.4 down, so the velocity is about (19.9, -1.5). Its length stays 20 because the 5 units are
  // measured from the pad, not from the character.
  const float heading = std::atan2(10 - k.player.y, 5 - k.player.x);
  EXPECT_NEAR(std::atan2(v.y, v.x), heading, 1e-5f);
  EXPECT_EQ(c.body->gravityScale(), 0);
  EXPECT_EQ(c.body->constraints(), platform::RigidbodyConstraints2D::None);
  EXPECT_EQ(c.lastJumpPos.x, k.player.x) << "the revival point";
  EXPECT_EQ(c.lastJumpPos.y, k.player.y);
  EXPECT_TRUE(p.isColliding);
}

INSTANTIATE_TEST_SUITE_P(Pads, Launch,
                         ::testing::Values(LaunchCase{"at_the_centre", {0, 10}},
                                           LaunchCase{"off_centre", {-0.3f, 10.4f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LaunchPad, WithoutATargetItOnlyStopsTheCharacter) {
  PadScene s;
  LaunchPadController& p = s.pad({0, 10});
  PlayerController& c = s.floatingCharacter({0, 10});
  // Moving beforehand, so that the zero speed below has to come from the pad.
  c.body->setVelocity({3, 3});
  p.onTriggerEnter(s.colliderOf(c));
  EXPECT_EQ(c.body->velocity().length(), 0);
  EXPECT_EQ(c.body->gravityScale(), 0);
}

TEST(LaunchPad, KnockedByTheDestructerItLaunchesNoMore) {
  PadScene s;
  LaunchPadController& p = s.pad({0, 10});
  p.target = {5, 10};
  PlayerController& c = s.floatingCharacter({0, 10});
  platform::GameObject& d = s.world().createObject("Destructer");
  d.setTag("Deathstructer");
  d.addComponent<platform::BoxCollider2D>().setTrigger(true);
  p.onTriggerEnter(*d.getComponent<platform::BoxCollider2D>());
  EXPECT_FALSE(p.isWorking);
  EXPECT_EQ(p.body->bodyType(), platform::RigidbodyType2D::Dynamic);
  // The target lies due right, so a launch would show up as a positive x; this upward speed leaves
  // x at 0.
  c.body->setVelocity({0, 1});
  p.onTriggerEnter(s.colliderOf(c));
  EXPECT_EQ(c.body->velocity().x, 0);
  EXPECT_FALSE(p.isColliding);
}

// A light-up: 24 frames of blending in, 1 s lit, 12 tenths of fading.
TEST(LaunchPad, ASecondTouchLaunchesAgainWithoutRestartingTheLightUp) {
  PadScene s;
  LaunchPadController& p = s.pad({0, 10});
  p.target = {5, 10};
  PlayerController& c = s.floatingCharacter({0, 10});
  s.steps(1);
  p.onTriggerEnter(s.colliderOf(c));
  s.steps(30);
  EXPECT_EQ(p.currentColor, c.playerRenderer->color()) << "fully lit";
  EXPECT_EQ(p.renderer->color(), p.currentColor);

  // Cleared so that the speed checked next can only come from the second touch. Only its length is
  // compared, as the character has drifted since the first launch and the heading has changed.
  c.body->setVelocity({0, 0});
  p.onTriggerEnter(s.colliderOf(c));
  EXPECT_NEAR(c.body->velocity().length(), 5 / p.jumpTime, 1e-3f);
  // A step is 0.02 s, so the fade runs from step 74 to step 134 after the first touch, and this
  // check falls at step 80. A light-up restarted at step 30 would still be fully lit here, until
  // step 104.
  s.steps(50);  // 1.6 s after the first touch: fading (from 24 frames + 1 s on), not lit again
  EXPECT_NE(p.currentColor, c.playerRenderer->color());
  s.steps(60);
  EXPECT_FALSE(p.isColliding);
  EXPECT_EQ(p.currentColor, p.color1);
}

TEST(LaunchPad, APadReusedDuringItsLightUpIsBackInService) {
  PadScene s;
  LaunchPadController& p = s.pad({0, 10});
  p.target = {5, 10};
  PlayerController& c = s.floatingCharacter({0, 10});
  s.steps(1);
  p.onTriggerEnter(s.colliderOf(c));
  // Stops partway through the 24 frames of blending, so a light-up is under way when the pad is
  // switched off.
  s.steps(10);
  // The builder takes it for the next chain: off and on again.
  p.gameObject().setActive(false);
  p.gameObject().setActive(true);
  // Checked before any step: switching the pad on must itself clear the flag and the colour. The
  // step after it shows that the interrupted blend does not carry on.
  EXPECT_FALSE(p.isColliding);
  EXPECT_EQ(p.currentColor, p.color1);
  s.steps(1);
  EXPECT_EQ(p.renderer->color(), p.color1);
  p.onTriggerEnter(s.colliderOf(c));
  s.steps(30);
  EXPECT_EQ(p.currentColor, c.playerRenderer->color()) << "it lights up again";
}

TEST(LaunchPad, FindsACharacterThatCameAfterIt) {
  PadScene s;
  LaunchPadController& p = s.pad({0, 10});
  p.target = {5, 10};
  s.steps(2);  // first active with no character in the scene
  PlayerController& c = s.floatingCharacter({0, 10});
  s.steps(1);
  p.onTriggerEnter(s.colliderOf(c));
  // Read only after the touch, so the test leaves open whether the step or the touch finds the
  // character.
  EXPECT_EQ(p.player.get(), &c);
  EXPECT_NEAR(c.body->velocity().x, 5 / p.jumpTime, 1e-3f);
}

struct FacingCase {
  PadDirection direction;
  float degrees;
};

TEST(LaunchPad, TurnsToItsFacingEveryStep) {
  for (const FacingCase k : {FacingCase{PadDirection::Right, 0}, FacingCase{PadDirection::Left, -180},
                             FacingCase{PadDirection::Up, 90}, FacingCase{PadDirection::Down, -90},
                             FacingCase{PadDirection{}, 33}}) {
    PadScene s;
    LaunchPadController& p = s.pad({0, 10});
    // An angle that matches none of the four facings, so each of them has to turn the pad, while
    // the case with no direction must leave it at 33.
    p.transform().setLocalRotation(33);
    p.direction = k.direction;
    s.steps(1);
    // The comparison is exact, so Left has to read -180 and not the equivalent 180. The cast gives
    // a failure message a number to print for the direction.
    EXPECT_EQ(p.transform().localRotation(), k.degrees) << static_cast<int>(k.direction);
  }
}

}  // namespace
