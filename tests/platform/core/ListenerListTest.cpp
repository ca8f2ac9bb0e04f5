/*
 * Checks a listener list by having callbacks append one character each to a string, which then
 * shows who was called and in what order, even when a callback changes the list during the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/ListenerList.h"

using platform::ListenerId;
using platform::ListenerList;

TEST(ListenerList, CallsInOrderAddedAndHonoursRemoval) {
  ListenerList list;
  std::string calls;
  list.add([&] { calls += 'a'; });
  const ListenerId b = list.add([&] { calls += 'b'; });
  list.add([&] { calls += 'c'; });
  list.invoke();
  EXPECT_EQ(calls, "abc");
  EXPECT_TRUE(list.remove(b));
  EXPECT_FALSE(list.remove(b));
  list.invoke();
  EXPECT_EQ(calls, "abcac");
}

TEST(ListenerList, ListenersMayRemoveThemselvesOthersOrAddDuringACall) {
  ListenerList list;
  std::string calls;
  ListenerId self = 0, later = 0;
  list.add([&] { calls += '1'; });
  self = list.add([&] {
    calls += '2';
    list.remove(self);
    list.remove(later);
    list.add([&] { calls += 'n'; });
  });
  later = list.add([&] { calls += '3'; });
  list.invoke();
  EXPECT_EQ(calls, "12");
  list.invoke();
  // The second call adds "1n": 2 and 3 are gone, and n, added during the first call, now has its
  // turn.
  EXPECT_EQ(calls, "121n");
  EXPECT_EQ(list.size(), 2u);
}
