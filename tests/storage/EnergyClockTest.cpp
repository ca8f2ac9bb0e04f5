#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "storage/BinaryDate.h"
#include "storage/FileHandler.h"
#include "storage/support/Fixtures.h"
#include "support/ProfileFixture.h"

namespace beatclimb {
namespace {

class EnergyClockTest : public testing_support::ProfileFixture {
 protected:
  // A profile whose energy was last updated `elapsed` seconds ago, with a
  // stored residual.
  void profileWith(int energy, double elapsed, int residual) {
    UserData d(0, 0);
    d.energy = energy;
    d.residualEnergyTime = residual;
    d.lastEnergyTime = BinaryDate::fromLocal(nowLocal() - static_cast<platform::Ticks>(elapsed * 1e7));
    ASSERT_TRUE(FileHandler::saveUserData(d));
    log.clear();
  }
  static UserData stored() { return *FileHandler::LoadUserData(); }
  bool logged(std::string_view prefix) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
};

// R = 5 minutes a unit: u = E / 300, v = S / 300, gained = ceil(u + v).
TEST_F(EnergyClockTest, ElapsedAndCarriedTimeBecomeEnergyUpToTheMaximum) {
  struct Case {
    const char* name;
    int past;
    double elapsed;  // E, seconds
    int residual;    // S as stored
    int result;
    int storedEnergy;  // the profile's energy afterwards (written or not)
    int storedResidual;
    bool dateMoved;
  } cases[] = {
      {"one second gains a whole unit", 15, 1, 0, 16, 16, 0, true},
      {"no time gains nothing", 15, 0, 0, 15, 15, 0, false},
      {"five minutes and a second: two", 10, 301, 0, 12, 12, 0, true},
      {"19 + 3 stops at the maximum", 19, 700, 0, 20, 20, 0, true},
      {"above the maximum stays", 25, 600, 0, 25, 25, 0, true},
      {"at the maximum with nothing gained", 20, 0, 0, 20, 20, 0, false},
      // v = 1.5: ceil(1.5) = 2 gained, r = ceil(-0.5 x 300) = -150 stored.
      {"S = 450", 10, 0, 450, 12, 12, -150, true},
      // v < 1 is carried over unchanged.
      {"S = 120 with no time", 3, 0, 120, 4, 4, 120, true},
      // The first start's residual: v - ceil(v) is 0 in single precision.
      {"first-start residual", 20, 0, 2147483647, 20, 20, 0, true},
      // A negative residual counts as 0 (and is carried over as such).
      {"negative residual", 8, 0, -150, 8, 8, 0, false},
      // r = ceil(-0.00667 x 300) comes out as -1 here. It is stored as the
      // clock computed it: taken as "use the elapsed time", it would store
      // the 100 s just counted, and count them again next time.
      {"S = 898", 5, 100, 898, 9, 9, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profileWith(c.past, c.elapsed, c.residual);
    const std::int64_t dateBefore = stored().lastEnergyTime;
    EXPECT_EQ(FileHandler::CalculateCurrentEnergy(c.past), c.result);
    const UserData after = stored();
    EXPECT_EQ(after.energy, c.storedEnergy);
    EXPECT_EQ(after.residualEnergyTime, c.storedResidual);
    EXPECT_EQ(after.lastEnergyTime, c.dateMoved ? BinaryDate::fromLocal(nowLocal()) : dateBefore);
    EXPECT_TRUE(logged("ENERGY: "));
  }
}

TEST_F(EnergyClockTest, AStoredNegativeResidualReadsBackAsZero) {
  profileWith(10, 0, 450);
  EXPECT_EQ(FileHandler::CalculateCurrentEnergy(10), 12);
  ASSERT_EQ(stored().residualEnergyTime, -150);
  const auto seconds = FileHandler::GetSecondsFromLastEnergyDate();
  ASSERT_TRUE(seconds);
  EXPECT_EQ(seconds->second, 0.0);
}

TEST_F(EnergyClockTest, EnergyOnlyIsWrittenWhenItChanges) {
  profileWith(15, 0, 0);
  EXPECT_EQ(FileHandler::CalculateCurrentEnergy(15), 15);
  EXPECT_FALSE(logged("energy data saved"));
  profileWith(15, 1, 0);
  EXPECT_EQ(FileHandler::CalculateCurrentEnergy(15), 16);
  EXPECT_TRUE(logged("energy data saved   16"));
}

TEST_F(EnergyClockTest, ElapsedTimeIsWallClockTimeAcrossAZoneChange) {
  // Stored in Berlin at 12:00 (11:00 UTC); read an hour later in New York,
  // where it is 07:00: one hour has passed either way.
  profileWith(15, 0, 0);
  advance(3600);
  testing_support::ScopedZone::set("America/New_York");
  const auto seconds = FileHandler::GetSecondsFromLastEnergyDate();
  ASSERT_TRUE(seconds);
  EXPECT_DOUBLE_EQ(seconds->first, 3600.0);
  EXPECT_EQ(FileHandler::CalculateCurrentEnergy(15), 20);  // 12 units, capped
}

TEST_F(EnergyClockTest, AClockSetBackCountsAsNoTime) {
  profileWith(15, -3600, 0);  // the stored date lies an hour ahead
  const auto seconds = FileHandler::GetSecondsFromLastEnergyDate();
  ASSERT_TRUE(seconds);
  EXPECT_EQ(seconds->first, 0.0);
  EXPECT_EQ(FileHandler::CalculateCurrentEnergy(15), 15);
}

TEST_F(EnergyClockTest, WithoutAReadableProfileTheClockReturnsThePastEnergyAndWritesNothing) {
  EXPECT_FALSE(FileHandler::GetSecondsFromLastEnergyDate());
  EXPECT_EQ(FileHandler::CalculateCurrentEnergy(7), 7);
  EXPECT_FALSE(std::filesystem::exists(FileHandler::profilePath()));

  std::ofstream(FileHandler::profilePath()) << "not a profile";
  EXPECT_EQ(FileHandler::CalculateCurrentEnergy(7), 7);
  EXPECT_EQ(testing_support::readText(FileHandler::profilePath()), "not a profile");
  for (const auto& entry : std::filesystem::directory_iterator(data.path() / "user")) {
    EXPECT_EQ(entry.path().filename(), "USER_DATA.vqx") << "no backup either: nothing was written";
  }
  EXPECT_FALSE(FileHandler::takeProfileNotice());
}

}  // namespace
}  // namespace beatclimb
