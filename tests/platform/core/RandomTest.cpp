/*
 * Checks the shared random generator: repeatable sequences, integer ranges without their maximum
 * and float ranges that may touch both ends. Its state is global, so each test seeds it first.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

using platform::Random;

TEST(Random, SameSeedGivesSameSequence) {
  Random::initState(7);
  std::vector<int> a;
  for (int i = 0; i < 50; ++i) a.push_back(Random::range(0, 1000));
  Random::initState(7);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(a[i], Random::range(0, 1000));
}

TEST(Random, IntegerRangeExcludesMaxAndCoversEveryValue) {
  Random::initState(1);
  std::set<int> seen;
  // With five possible values, 2000 draws leave practically no chance of missing one, and the
  // fixed seed makes every run alike.
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::range(5, 10);
    ASSERT_GE(v, 5);
    ASSERT_LT(v, 10);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(Random::range(3, 3), 3);
  EXPECT_EQ(Random::range(-4, -3), -4);
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
  Random::initState(2);
  float lo = 10, hi = -10;
  for (int i = 0; i < 20000; ++i) {
    const float v = Random::range(1.0f, 4.0f);
    ASSERT_GE(v, 1.0f);
    ASSERT_LE(v, 4.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 1.01f);
  EXPECT_GT(hi, 3.99f);
  EXPECT_EQ(Random::range(2.5f, 2.5f), 2.5f);
}
