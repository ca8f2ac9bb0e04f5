#include "platform/core/SystemInfo.h"

#include <gtest/gtest.h>

namespace {

// The family is the build target's, not the operating system's name: this
// Linux build is a desktop one; an Android build, a Linux too, would not be.
TEST(SystemInfo, ThisBuildIsOfTheDesktopFamily) {
#if defined(__linux__) && !defined(__ANDROID__)
  EXPECT_TRUE(platform::kDesktopFamily);
  EXPECT_EQ(platform::operatingSystemFamily(), platform::OperatingSystemFamily::Linux);
#endif
  EXPECT_GE(platform::usableProcessors(), 1u);
}

}  // namespace
