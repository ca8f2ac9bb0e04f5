/*
 * Checks which system families count as desktop, and that the family reported for this build
 * agrees with the target's predefined macros.
 */
#include <gtest/gtest.h>

#include "platform/core/SystemInfo.h"

namespace {

using platform::OperatingSystemFamily;

TEST(SystemInfoTest, EveryDesktopSystemIsTheDesktopFamilyAndOnlyThey) {
  const struct {
    OperatingSystemFamily family;
    bool desktop;
  } cases[] = {
      {OperatingSystemFamily::Windows, true},
      {OperatingSystemFamily::MacOSX, true},
      {OperatingSystemFamily::Linux, true},
      {OperatingSystemFamily::Other, false},  // Android and anything unknown
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::isDesktopFamily(c.family), c.desktop) << static_cast<int>(c.family);
}

TEST(SystemInfoTest, ThisBuildIsTheFamilyOfItsTarget) {
  // This compiles only while both functions can be evaluated at compile time.
  static_assert(platform::kDesktopFamily == platform::isDesktopFamily(platform::operatingSystemFamily()));
#if defined(__ANDROID__)
  // Android toolchains define __linux__ as well, so this branch has to come before the Linux one.
  EXPECT_EQ(platform::operatingSystemFamily(), OperatingSystemFamily::Other);
  EXPECT_FALSE(platform::kDesktopFamily);
#elif defined(__linux__)
  EXPECT_EQ(platform::operatingSystemFamily(), OperatingSystemFamily::Linux);
  EXPECT_TRUE(platform::kDesktopFamily);
#endif
}

}  // namespace
