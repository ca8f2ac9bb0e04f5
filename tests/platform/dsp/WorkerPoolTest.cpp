#include "platform/dsp/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(WorkerPoolTest, EveryParticipantRunsEachTaskOnceWithTheCallerAsZero) {
  for (const unsigned participants : {1u, 2u, 5u}) {
    platform::WorkerPool pool(participants);
    ASSERT_EQ(pool.size(), participants);
    const std::thread::id caller = std::this_thread::get_id();
    // Many runs in a row, as in the steps of a routine: no run may be missed
    // or seen twice, and each must be over when run() returns.
    for (int round = 0; round < 500; ++round) {
      std::vector<std::atomic<int>> calls(participants);
      std::atomic<bool> zeroOnCaller{false};
      pool.run([&](unsigned index) {
        if (index == 0) zeroOnCaller = std::this_thread::get_id() == caller;
        calls[index].fetch_add(1);
      });
      ASSERT_TRUE(zeroOnCaller) << participants;
      for (unsigned i = 0; i < participants; ++i) ASSERT_EQ(calls[i].load(), 1) << participants << " " << i;
    }
  }
}

TEST(WorkerPoolTest, AnExceptionOnAnyThreadReachesTheCallerAfterAllFinished) {
  platform::WorkerPool pool(3);
  for (const unsigned thrower : {0u, 2u}) {
    std::atomic<int> finished{0};
    EXPECT_THROW(pool.run([&](unsigned index) {
      if (index == thrower) throw std::runtime_error("task failed");
      finished.fetch_add(1);
    }),
                 std::runtime_error);
    EXPECT_EQ(finished.load(), 2);
  }
  // The pool is still usable afterwards.
  std::atomic<int> calls{0};
  pool.run([&](unsigned) { calls.fetch_add(1); });
  EXPECT_EQ(calls.load(), 3);
}

TEST(WorkerPoolTest, UsableProcessorsIsAtLeastOne) { EXPECT_GE(platform::WorkerPool::usableProcessors(), 1u); }

}  // namespace
