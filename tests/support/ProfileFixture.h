#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "pipeline/References.h"
#include "platform/core/LocalTime.h"
#include "platform/core/Log.h"
#include "support/ScopedZone.h"
#include "support/TempDir.h"

namespace testing_support {

// What a test of the profile needs: a fresh data folder, the log captured,
// a fixed zone and a frozen clock (2026-01-15 12:00 in Berlin, 11:00 UTC),
// and the References fields the profile reads put back afterwards.
class ProfileFixture : public ::testing::Test {
 protected:
  static constexpr platform::Ticks kNowUtc = 639'040'716'000'000'000;  // 2026-01-15 11:00:00 UTC

  ProfileFixture() {
    platform::LocalTime::setNowOverride(kNowUtc);
    platform::Log::toSink([this](std::string_view line) { log.emplace_back(line); });
  }
  ~ProfileFixture() override {
    platform::Log::quiet();
    platform::LocalTime::setNowOverride(std::nullopt);
    beatclimb::References::themeCount = themeCount_;
    beatclimb::References::charStyleCount = charStyleCount_;
    beatclimb::References::energyRechargeTime = recharge_;
  }

  static platform::Ticks nowLocal() { return platform::LocalTime::nowLocal(); }
  // Moves the frozen clock on.
  static void advance(double seconds) {
    platform::LocalTime::setNowOverride(platform::LocalTime::nowUtc() +
                                        static_cast<platform::Ticks>(seconds * platform::kTicksPerSecond));
  }

  ScopedZone zone{"Europe/Berlin"};
  ScopedDataPath data;
  std::vector<std::string> log;

 private:
  int themeCount_ = beatclimb::References::themeCount;
  int charStyleCount_ = beatclimb::References::charStyleCount;
  int recharge_ = beatclimb::References::energyRechargeTime;
};

}  // namespace testing_support
