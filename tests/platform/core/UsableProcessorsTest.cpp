/*
 * Checks that an environment variable can lower the reported processor count but not raise it, and
 * that values which are no positive whole number change nothing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/SystemInfo.h"

namespace {

TEST(UsableProcessors, AShareGivenInTheEnvironmentLowersThemAndNothingElseDoes) {
  // A share inherited from the caller's environment would otherwise end up in the baseline.
  unsetenv(platform::kProcessorsVariable);
  const unsigned allowed = platform::usableProcessors();
  ASSERT_GE(allowed, 1u);
  const struct {
    const char* value;
    unsigned expected;
  } cases[] = {
      {"1", 1u},
      {"100000", allowed},  // never more than the process may use
      {"0", allowed},       // not a share: ignored
      {"", allowed},
      {"two", allowed},
      {"2x", allowed},
      {"-3", allowed},
  };
  for (const auto& c : cases) {
    setenv(platform::kProcessorsVariable, c.value, 1);
    EXPECT_EQ(platform::usableProcessors(), c.expected) << "'" << c.value << "'";
  }
  unsetenv(platform::kProcessorsVariable);
}

}  // namespace
