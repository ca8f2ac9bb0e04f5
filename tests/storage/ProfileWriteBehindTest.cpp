// The first start's profile written on a worker: readers get it at once,
// writers come after it, and the file ends up whole.
#include "storage/ProfileWriteBehind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <latch>

#include "storage/BinaryDate.h"
#include "storage/FileHandler.h"
#include "support/ProfileFixture.h"

namespace beatclimb {
namespace {

namespace fs = std::filesystem;

class ProfileWriteBehindTest : public testing_support::ProfileFixture {
 protected:
  ~ProfileWriteBehindTest() override { ProfileWriteBehind::wait(); }
  static UserData firstProfile() {
    UserData first(200, 100);
    first.energy = 20;
    first.themesUnlocked = std::vector<bool>{true, false};
    return first;
  }
};

TEST_F(ProfileWriteBehindTest, ReadersGetTheProfileBeingWrittenWithoutWaitingForTheDisk) {
  std::latch disk(1);  // holds the write as a slow flush would
  ProfileWriteBehind::start(UserData(7, 8), [&disk] {
    disk.wait();
    EXPECT_FALSE(ProfileWriteBehind::pending()) << "the worker reads the file, not its own profile";
    EXPECT_TRUE(FileHandler::saveUserData(UserData(7, 8)));
  });
  ASSERT_TRUE(ProfileWriteBehind::pending());
  EXPECT_EQ(FileHandler::LoadUserData()->gems, 7);
  EXPECT_FALSE(fs::exists(FileHandler::profilePath())) << "not on disk yet";

  disk.count_down();
  ProfileWriteBehind::wait();
  EXPECT_FALSE(ProfileWriteBehind::pending());
  ASSERT_TRUE(fs::exists(FileHandler::profilePath()));
  EXPECT_EQ(FileHandler::LoadUserData()->noteGems, 8);
}

TEST_F(ProfileWriteBehindTest, TheFirstProfileLandsWholeAndWritesAfterItBuildOnIt) {
  FileHandler::startFirstProfile(firstProfile(), nowLocal());
  const auto seen = FileHandler::LoadUserData();
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->gems, 200);
  EXPECT_EQ(BinaryDate::toLocal(seen->lastEnergyTime), nowLocal()) << "as it will be stored";

  // A change made while it may still be writing comes after it.
  ASSERT_TRUE(FileHandler::saveUserData(-50, 5));
  ProfileWriteBehind::wait();
  const auto stored = FileHandler::LoadUserData();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->gems, 150);
  EXPECT_EQ(stored->noteGems, 105);
  EXPECT_EQ(stored->energy, 20);
  EXPECT_EQ(stored->themesUnlocked, firstProfile().themesUnlocked);
  EXPECT_EQ(BinaryDate::toLocal(stored->lastEnergyTime), nowLocal());
}

TEST_F(ProfileWriteBehindTest, AProfileThatIsThereIsLeftToTheFirstStartsOwnRules) {
  // One that reads stays as it is.
  ASSERT_TRUE(FileHandler::saveUserData(UserData(3, 4)));
  FileHandler::startFirstProfile(firstProfile(), nowLocal());
  EXPECT_FALSE(ProfileWriteBehind::pending());
  EXPECT_EQ(FileHandler::LoadUserData()->gems, 3);

  // One that does not is kept aside and replaced at once, and the player told.
  std::ofstream(FileHandler::profilePath(), std::ios::trunc) << "garbage";
  FileHandler::startFirstProfile(firstProfile(), nowLocal());
  EXPECT_FALSE(ProfileWriteBehind::pending());
  EXPECT_EQ(FileHandler::LoadUserData()->gems, 200);
  EXPECT_TRUE(FileHandler::takeProfileNotice());
}

}  // namespace
}  // namespace beatclimb
