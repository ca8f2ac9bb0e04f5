/*
 * Fills vectors that use the two large-buffer allocators, from empty up to about 20 MiB, and
 * checks that contents survive writing, growth and resizing. Blocks of 2 MiB or more must also
 * start on a 2 MiB address.
 */
#include "platform/core/LargeBufferAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Buffer = std::vector<float, platform::LargeBufferAllocator<float>>;

TEST(LargeBufferAllocatorTest, SmallAndSongSizedBuffersHoldWhatIsWritten) {
  // 1 << 19 floats of four bytes are exactly 2 MiB, the smallest block whose alignment is checked.
  // The extra 7 gives the last case a size that is no whole number of huge pages.
  for (const std::size_t count : {std::size_t{0}, std::size_t{3}, std::size_t{1} << 19, (std::size_t{5} << 20) + 7}) {
    Buffer buffer(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) buffer[i] = static_cast<float>(i % 1000);
    for (std::size_t i = 0; i < count; i += 4099) ASSERT_EQ(buffer[i], static_cast<float>(i % 1000)) << count;
    if (count * sizeof(float) >= (std::size_t{2} << 20)) {
      // Song-sized blocks start on a huge-page boundary, or the advice is wasted.
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.data()) % (std::uintptr_t{2} << 20), 0u);
    }
  }
}

TEST(LargeBufferAllocatorTest, GrowingAcrossTheThresholdKeepsTheContents) {
  Buffer buffer;
  for (int i = 0; i < 1 << 20; ++i) buffer.push_back(static_cast<float>(i));
  EXPECT_EQ(buffer.front(), 0.0f);
  EXPECT_EQ(buffer.back(), static_cast<float>((1 << 20) - 1));
  // Swapping with an empty temporary gives the block back; clear() would keep the capacity.
  Buffer().swap(buffer);
  EXPECT_EQ(buffer.capacity(), 0u);
}

TEST(LargeBufferAllocatorTest, TheUninitializedVariantStillFillsWhenAskedTo) {
  // resize() alone leaves the floats as they come; an explicit value is kept.
  std::vector<float, platform::UninitializedLargeBufferAllocator<float>> buffer;
  buffer.resize((std::size_t{3} << 20) + 1);
  for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<float>(i & 1023);
  EXPECT_EQ(buffer[4095], 1023.0f);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.data()) % (std::uintptr_t{2} << 20), 0u);
  buffer.assign(1000, 0.25f);
  // Only elements 1000 to 1499 are new and take -1; element 999 keeps 0.25.
  buffer.resize(1500, -1.0f);
  EXPECT_EQ(buffer[999], 0.25f);
  EXPECT_EQ(buffer[1499], -1.0f);
}

}  // namespace
