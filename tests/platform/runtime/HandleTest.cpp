/*
 * Checks that a handle reads empty once its object is gone, even when the slot is taken again, and
 * that the engine gives back its handles at teardown.
 */
#include <gtest/gtest.h>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/HeadlessRunner.h"

using platform::GameObject;
using platform::HeadlessRunner;
using platform::ObjectRef;

TEST(Handle, ReusedSlotDoesNotBringAnOldHandleBack) {
  HeadlessRunner run;
  ObjectRef old = run.world().createObject("Old");
  const platform::HandleId oldId = old.id();
  old->destroy();
  run.run(1);
  // Freed slots are reused first, so the next object takes the same index.
  ObjectRef fresh = run.world().createObject("Fresh");
  EXPECT_EQ(fresh.id().index, oldId.index);
  EXPECT_FALSE(old);
  EXPECT_TRUE(fresh);
  // Both ids hold the same index, so comparing indexes alone would wrongly call them equal.
  EXPECT_FALSE(old == fresh);
}

TEST(Handle, EmptyAndNullHandlesReadAbsent) {
  ObjectRef none;
  ObjectRef null = nullptr;
  EXPECT_FALSE(none);
  EXPECT_EQ(null.get(), nullptr);
  EXPECT_TRUE(none == null);
}

TEST(Handle, EverythingIsReleasedWhenTheEngineGoes) {
  // The count is taken first so that the test does not depend on the table being empty when it
  // starts.
  const std::size_t before = platform::HandleTable::liveCount();
  ObjectRef kept;
  {
    HeadlessRunner run;
    GameObject& o = run.world().createObject("O");
    o.createChild("C");
    run.world().activeScene().createTemplate("T").createChild("TC");
    kept = o;
    EXPECT_GT(platform::HandleTable::liveCount(), before);
  }
  EXPECT_FALSE(kept);
  EXPECT_EQ(platform::HandleTable::liveCount(), before);
}
