/*
 * Checks how a child's world pose follows from its own local pose and its parent's. The
 * parameterized suite places a child under a parent, reads its world position, then writes that
 * position back and expects the old local one. The other tests cover combined angles and scales,
 * moving an object between parents, and the revision number that changes with the pose.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"

using platform::GameObject;
using platform::HeadlessRunner;
using platform::Vector3;

namespace {

// One parent pose and one child position, given both locally and in the world. parentRotation is
// in degrees about z: 90 takes (1, 0, 0) to (0, 1, 0).
struct Case {
  const char* what;
  Vector3 parentPosition;
  float parentRotation;
  Vector3 parentScale;
  Vector3 childLocal;
  Vector3 childWorld;
};

// GoogleTest shows the case by this instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

void expectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

}  // namespace

class TransformComposition : public ::testing::TestWithParam<Case> {};

TEST_P(TransformComposition, ChildWorldPositionAndBack) {
  const Case& c = GetParam();
  HeadlessRunner run;
  GameObject& parent = run.world().createObject("Parent");
  GameObject& child = parent.createChild("Child");
  parent.transform().setLocalPosition(c.parentPosition);
  parent.transform().setLocalRotation(c.parentRotation);
  parent.transform().setLocalScale(c.parentScale);
  child.transform().setLocalPosition(c.childLocal);
  SCOPED_TRACE(c.what);
  expectNear(child.transform().position(), c.childWorld);

  // Now the reverse: setting the world position has to undo the parent's pose. With a parent scale
  // of 0 in z, dividing by the scale cannot recover the local z, and the flattened case expects 0
  // there.
  child.transform().setPosition(c.childWorld);
  expectNear(child.transform().localPosition(), c.childLocal);
}

// Scale applies first, then rotation, then translation. In "all three" the local (1, 0, 0) is
// scaled to (2, 0, 0), turned to (0, 2, 0) and moved by (1, 1, 0) to (1, 3, 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformComposition,
    ::testing::Values(Case{"translation", {2, 3, 1}, 0, {1, 1, 1}, {1, 1, 1}, {3, 4, 2}},
                      Case{"rotation", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
                      Case{"scale", {0, 0, 0}, 0, {2, 3, 1}, {1, 1, 0}, {2, 3, 0}},
                      Case{"all three", {1, 1, 0}, 90, {2, 2, 1}, {1, 0, 0}, {1, 3, 0}},
                      Case{"flattened depth", {0, 0, 0}, 0, {1, 5, 0}, {1, 1, 0}, {1, 5, 0}}),
    [](const ::testing::TestParamInfo<Case>& info) {
      // Test names may not contain spaces, so "all three" becomes all_three.
      std::string name = info.param.what;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

TEST(Transform, RotationAndScaleCompose) {
  HeadlessRunner run;
  GameObject& parent = run.world().createObject("Parent");
  GameObject& child = parent.createChild("Child");
  parent.transform().setLocalRotation(30);
  parent.transform().setLocalScale({2, 0.5f, 1});
  child.transform().setLocalRotation(-180);
  child.transform().setLocalScale({3, 4, 1});
  // Angles add up, 30 - 180 = -150, and are not wrapped into 0 to 360. Scales multiply per axis: 2
  // * 3 = 6 and 0.5 * 4 = 2.
  EXPECT_FLOAT_EQ(child.transform().rotation(), -150);
  EXPECT_EQ(child.transform().lossyScale(), (Vector3{6, 2, 1}));
  EXPECT_FLOAT_EQ(child.transform().localRotation(), -180) << "angles read back as written";
}

TEST(Transform, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  HeadlessRunner run;
  GameObject& a = run.world().createObject("A");
  GameObject& b = run.world().createObject("B");
  GameObject& camera = run.world().createObject("Camera", &a);
  a.transform().setLocalPosition({10, 0, 0});
  b.transform().setLocalPosition({0, 5, 0});
  camera.transform().setLocalPosition({1, 1, -10});

  // Under a the camera stands at (10, 0, 0) + (1, 1, -10) = (11, 1, -10). Keeping that under b,
  // which is 5 higher, means that the local y has to become -4.
  camera.setParent(&b);
  expectNear(camera.transform().position(), {11, 1, -10});
  camera.setParent(nullptr);
  expectNear(camera.transform().position(), {11, 1, -10});
  EXPECT_EQ(camera.parent(), nullptr);

  // With false the local position is kept instead, so b's offset now shows in the world: y is 1 +
  // 5 = 6.
  camera.setParent(&b, false);
  expectNear(camera.transform().localPosition(), {11, 1, -10});
  expectNear(camera.transform().position(), {11, 6, -10});
}

TEST(Transform, RevisionChangesWithOwnOrParentPose) {
  HeadlessRunner run;
  GameObject& parent = run.world().createObject("Parent");
  GameObject& child = parent.createChild("Child");
  // The child's revision has to react to the parent too, since its world pose depends on both.
  // Only inequality is checked, so the numbers need not rise.
  const auto r0 = child.transform().revision();
  parent.transform().setLocalPosition({0, 1, 0});
  const auto r1 = child.transform().revision();
  EXPECT_NE(r0, r1);
  child.transform().setLocalScale({2, 2, 0});
  EXPECT_NE(child.transform().revision(), r1);
}
