#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsScene.h"
#include "platform/physics/Physics2D.h"

using namespace platform;
using physics_test::ContactLog;
using physics_test::PhysicsScene;
using Lines = std::vector<std::string>;

namespace {

int count(const Lines& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// A box dropped from just above the floor, resting on it after a few steps.
struct Landing : PhysicsScene {
  Landing() {
    GameObject& f = floor();
    f.setTag("Wall");
    log(f);
    body = &dynamicBox("Box", {0, 0.6f});
    body->gameObject().setTag("Player");
    log(body->gameObject());
  }
  Rigidbody2D* body;
};

TEST(Contacts, CollisionEntersOnceStaysEveryStepAndExitsOnce) {
  Landing s;
  s.steps(30);
  s.body->transform().setPosition({0, 5});  // lifted off: the contact ends
  s.steps(3);
  for (const auto& [own, other] : {std::pair{"Box", "Floor#Wall"}, std::pair{"Floor", "Box#Player"}}) {
    const Lines lines = s.linesOf(own);
    ASSERT_GE(lines.size(), 3u) << own;
    EXPECT_EQ(lines.front(), std::string(own) + " enter " + other);
    EXPECT_EQ(lines.back(), std::string(own) + " exit " + other);
    // Every step between the enter and the exit, and nothing else.
    EXPECT_EQ(count(lines, std::string(own) + " stay " + other), static_cast<int>(lines.size()) - 2);
    EXPECT_GT(lines.size(), 20u);
  }
}

TEST(Contacts, CollisionTellsWhereAndWhichWay) {
  struct Probe : Behaviour {
    void onCollisionEnter(const Collision& c) override {
      point = c.point();
      normal = c.normal();
      hasPoint = c.hasPoint();
      tag = c.tag();
      otherBody = c.rigidbody();
    }
    Vector2 point, normal;
    bool hasPoint = false;
    std::string tag;
    Rigidbody2D* otherBody = nullptr;
  };
  Landing s;
  Probe& onBox = s.body->gameObject().addComponent<Probe>();
  Probe& onFloor = s.run.world().find("Floor")->addComponent<Probe>();
  s.steps(10);
  ASSERT_TRUE(onBox.hasPoint);
  EXPECT_NEAR(onBox.point.y, 0, 0.02f);
  EXPECT_NEAR(onBox.normal.y, 1, 1e-4f);    // from the floor towards the box
  EXPECT_NEAR(onFloor.normal.y, -1, 1e-4f);  // from the box towards the floor
  EXPECT_EQ(onBox.tag, "Wall");
  EXPECT_EQ(onBox.otherBody, nullptr);
  EXPECT_EQ(onFloor.otherBody, s.body);
}

TEST(Contacts, TriggerReportsToBothSidesWithTagsAndNoCollision) {
  PhysicsScene s;
  GameObject& zone = s.box("Zone", {0, 0}, {4, 1});
  zone.setTag("MENU_FADE");
  zone.getComponent<BoxCollider2D>()->setTrigger(true);
  s.log(zone);
  Rigidbody2D& star = s.dynamicBox("Star", {0, 2}, {0.2f, 0.2f});
  star.gameObject().setTag("Player");
  s.log(star.gameObject());
  s.steps(60);  // falls through the zone and out below it
  EXPECT_EQ(s.linesOf("Star"), (Lines{"Star trigger-enter Zone#MENU_FADE", "Star trigger-exit Zone#MENU_FADE"}));
  EXPECT_EQ(s.linesOf("Zone"), (Lines{"Zone trigger-enter Star#Player", "Zone trigger-exit Star#Player"}));
  EXPECT_LT(star.transform().position().y, -1.0f);
}

TEST(Contacts, KinematicTriggerMeetsStaticPieces) {
  // The destructer: a kinematic trigger moved by code through static obstacles.
  PhysicsScene s;
  GameObject& piece = s.box("Piece", {0, 3});
  piece.setTag("Wall");
  s.log(piece);
  GameObject& hazard = s.box("Hazard", {0, 0}, {8, 1});
  hazard.setTag("Deathstructer");
  hazard.getComponent<BoxCollider2D>()->setTrigger(true);
  hazard.addComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
  s.log(hazard);
  for (int i = 1; i <= 60; ++i) {
    hazard.transform().setPosition({0, 0.1f * static_cast<float>(i)});
    s.steps(1);
  }
  EXPECT_EQ(s.linesOf("Piece"), (Lines{"Piece trigger-enter Hazard#Deathstructer", "Piece trigger-exit Hazard#Deathstructer"}));
  EXPECT_EQ(s.linesOf("Hazard"), (Lines{"Hazard trigger-enter Piece#Wall", "Hazard trigger-exit Piece#Wall"}));
}

TEST(Contacts, TurningDynamicInsideItsOwnTriggerCallbackDoesNotEnterAgain) {
  struct Knock : Behaviour {
    void onTriggerEnter(Collider& other) override {
      if (!other.gameObject().compareTag("Deathstructer")) return;
      ++hits;
      Rigidbody2D* body = gameObject().getComponent<Rigidbody2D>();
      body->setBodyType(RigidbodyType2D::Dynamic);
      body->addTorque(10);
    }
    int hits = 0;
  };
  PhysicsScene s;
  GameObject& cube = s.box("Cube", {0, 0});
  cube.addComponent<Rigidbody2D>(RigidbodyType2D::Static);
  Knock& knock = cube.addComponent<Knock>();
  GameObject& hazard = s.box("Hazard", {0, 0}, {30, 30});
  hazard.setTag("Deathstructer");
  hazard.getComponent<BoxCollider2D>()->setTrigger(true);
  hazard.addComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
  s.steps(20);  // the cube falls and tumbles inside the big hazard
  EXPECT_EQ(knock.hits, 1);
  EXPECT_LT(cube.transform().position().y, -0.5f);
  EXPECT_NE(cube.transform().rotation(), 0.0f);
}

TEST(Contacts, DisablingAColliderEndsItsContactsOnBothSides) {
  Landing s;
  s.steps(60);  // asleep on the floor by now
  s.run.world().find("Floor")->getComponent<BoxCollider2D>()->setEnabled(false);
  s.journal.clear();
  s.steps(20);
  EXPECT_EQ(s.linesOf("Box"), (Lines{"Box exit Floor#Wall"}));
  EXPECT_EQ(s.linesOf("Floor"), (Lines{"Floor exit Box#Player"}));
  EXPECT_LT(s.body->transform().position().y, 0.0f);  // fell through
}

TEST(Contacts, DestroyedObjectGetsNothingMoreAndItsPartnerAnExit) {
  Landing s;
  s.steps(10);
  s.body->gameObject().destroy();
  s.journal.clear();
  s.steps(1);
  // The box is still there for this frame's step; it goes at the end of the
  // frame, and the floor hears of it then, with the box still readable.
  EXPECT_EQ(s.linesOf("Floor"), (Lines{"Floor stay Box#Player", "Floor exit Box#Player"}));
  EXPECT_EQ(s.linesOf("Box"), (Lines{}));
  s.journal.clear();
  s.steps(5);
  EXPECT_TRUE(s.journal.empty());
  EXPECT_EQ(s.physics.bodyCount(), 1u);
}

TEST(Contacts, DisabledBehavioursHearContactsToo) {
  Landing s;
  s.body->gameObject().getComponent<ContactLog>()->setEnabled(false);
  s.steps(15);
  EXPECT_FALSE(s.linesOf("Box").empty());
}

TEST(Contacts, LayerMatrixLetsIgnoredLayersPassThrough) {
  PhysicsScene s;
  s.floor().setLayer(8);
  Rigidbody2D& ghost = s.dynamicBox("Ghost", {-2, 1});
  ghost.gameObject().setLayer(9);
  Rigidbody2D& solid = s.dynamicBox("Solid", {2, 1});
  solid.gameObject().setLayer(10);
  Physics2D::ignoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics2D::getIgnoreLayerCollision(9, 8));
  s.steps(50);
  EXPECT_LT(ghost.transform().position().y, -1.0f);
  EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.02f);
  // A layer change at run time counts from the next step.
  solid.gameObject().setLayer(9);
  s.steps(20);
  EXPECT_LT(solid.transform().position().y, 0.0f);
}

// The character climbing the left wall, pressed against it, runs into the
// underside of an obstacle block. The block is made before the wall, so an
// order by handle ids would put its pair first.
TEST(Contacts, ContinuingContactsStayBeforeTheNewestContactEnters) {
  struct Climb : Behaviour {
    void fixedUpdate() override { gameObject().getComponent<Rigidbody2D>()->setVelocity({-1, 4}); }
    void onCollisionEnter(const Collision& c) override { lastTag = c.tag(); }
    void onCollisionStay(const Collision& c) override { lastTag = c.tag(); }
    std::string lastTag;
  };
  PhysicsScene s;
  s.box("Obstacle", {0.5f, 3.0f}).setTag("Wall");
  s.box("Side", {-0.5f, 0}, {1, 40}).setTag("WallLeft");
  Rigidbody2D& body = s.dynamicBox("Char", {0.5f, 0}, {0.9f, 0.9f});
  body.setGravityScale(0);
  body.setConstraints(RigidbodyConstraints2D::FreezeRotation);
  Climb& climb = body.gameObject().addComponent<Climb>();
  s.log(body.gameObject());

  s.steps(3);
  ASSERT_EQ(s.linesOf("Char").front(), "Char enter Side#WallLeft");
  int step = 0;
  for (; step < 100 && count(s.journal, "Char enter Obstacle#Wall") == 0; ++step) {
    s.journal.clear();
    s.steps(1);
  }
  ASSERT_LT(step, 100) << "never reached the obstacle";
  EXPECT_EQ(s.linesOf("Char"), (Lines{"Char stay Side#WallLeft", "Char enter Obstacle#Wall"}));
  EXPECT_EQ(climb.lastTag, "Wall");
  for (int i = 0; i < 3; ++i) {
    s.journal.clear();
    s.steps(1);
    EXPECT_EQ(s.linesOf("Char"), (Lines{"Char stay Side#WallLeft", "Char stay Obstacle#Wall"})) << "step " << i;
    EXPECT_EQ(climb.lastTag, "Wall");
  }
}

}  // namespace
