/*
 * Checks what FileHandler's save functions leave in the stored profile, by saving, loading the
 * file again and comparing. Table-driven tests start from no profile or from a sample one and
 * compare the whole record as text, so a change to a member that should have stayed alone also
 * fails. Further tests cover elapsed energy time, growth of the unlock arrays, ignored ids,
 * replacement of the file and failed writes. The last one follows an unreadable profile from the
 * failed read through its backup to the notice for the player. The theme and style counts are
 * global, so tests that depend on them set them first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "pipeline/References.h"
#include "platform/core/Log.h"
#include "storage/BinaryDate.h"
#include "storage/FileHandler.h"
#include "storage/SaveFile.h"
#include "storage/support/Fixtures.h"
#include "storage/support/RecordText.h"
#include "storage/support/SampleRecords.h"
#include "platform/core/DataPath.h"
#include "support/ProfileFixture.h"

namespace beatclimb {
namespace {

namespace fs = std::filesystem;
using testing_support::RecordText;
using testing_support::SampleRecords;

class ProfileStoreTest : public testing_support::ProfileFixture {
 protected:
  // Goes through the real reader. A profile that cannot be loaded is recorded as a failure, and a
  // default record is returned so the caller has something to compare.
  UserData stored() {
    auto d = FileHandler::LoadUserData();
    EXPECT_NE(d, nullptr);
    return d ? *d : UserData{};
  }
  // Gives a braced list the type vector<bool>, for members and table fields that hold an optional
  // vector.
  static std::vector<bool> flags(std::initializer_list<bool> values) { return values; }
};

TEST_F(ProfileStoreTest, WithoutAProfileEachWriteCreatesOneWithItsOwnDefaults) {
  // The two counts differ, so an array sized from the wrong one would show in the comparison.
  References::themeCount = 3;
  References::charStyleCount = 2;
  const platform::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, grey{0.5f, 0.5f, 0.5f, 0.25f};
  struct Case {
    const char* name;
    std::function<bool()> write;
    std::function<void(UserData&)> expect;  // changes to UserData(0, 0)
  } cases[] = {
      {"saveUserData", [] { return FileHandler::saveUserData(25, 3); },
       [](UserData& d) {
         // The arguments are amounts to add; on a new profile they are added to 0, which gives 25
         // and 3.
         d.gems = 25;
         d.noteGems = 3;
         d.themesUnlocked = flags({false, false, false});
       }},
      {"saveCurrentTheme", [&] { return FileHandler::saveCurrentTheme(red, green, blue, grey); },
       [](UserData& d) {
         d.themeColor_1 = {1, 0, 0, 1};
         d.themeColor_2 = {0, 1, 0, 1};
         d.themeColor_1_fade = {0, 0, 1, 1};
         d.themeColor_2_fade = {0.5f, 0.5f, 0.5f, 0.25f};
         d.themesUnlocked = flags({false, false, false});
       }},
      {"saveThemeData", [] { return FileHandler::saveThemeData(1, true); },
       [](UserData& d) {
         d.themeSelected = 1;
         d.themesUnlocked = flags({false, true, false});
       }},
      {"saveCharacterStyleData", [] { return FileHandler::saveCharacterStyleData(1, true); },
       [](UserData& d) {
         // Only the style array is expected here: themesUnlocked stays as UserData(0, 0) has it,
         // unlike in the cases above.
         d.charStyleSelected = 1;
         d.charStylesUnlocked = flags({false, true});
       }},
      {"saveEnergyData", [] { return FileHandler::saveEnergyData(12); }, [](UserData& d) { d.energy = 12; }},
      // The residual given is ignored without a profile.
      {"saveEnergyDate", [this] { return FileHandler::saveEnergyDate(nowLocal(), 55, true); },
       [this](UserData& d) { d.lastEnergyTime = BinaryDate::fromLocal(nowLocal()); }},
      {"saveEnergyDate without the date", [this] { return FileHandler::saveEnergyDate(nowLocal(), 55, false); },
       [](UserData&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes what the previous case wrote, so each write really starts without a profile. On the
    // first pass there may be nothing to remove, which is not an error.
    fs::remove(FileHandler::profilePath());
    ASSERT_TRUE(c.write());
    UserData expected(0, 0);
    c.expect(expected);
    EXPECT_EQ(RecordText::of(stored()), RecordText::of(expected));
  }
}

TEST_F(ProfileStoreTest, AnExistingProfileChangesOnlyTheNamedMembers) {
  // These counts must not exceed the lengths of the sample's arrays: a save grows a shorter array,
  // and the expected records below change a single flag.
  References::themeCount = 6;
  References::charStyleCount = 3;
  const UserData sample = SampleRecords::profile();  // 200 gems, 100 notes, energy 20
  struct Case {
    const char* name;
    std::function<bool()> write;
    std::function<void(UserData&)> expect;
  } cases[] = {
      // A delta, not checked against the balance (the wallet does that).
      {"saveUserData(-30, 0)", [] { return FileHandler::saveUserData(-30, 0); }, [](UserData& d) { d.gems = 170; }},
      {"saveUserData(0, 7)", [] { return FileHandler::saveUserData(0, 7); }, [](UserData& d) { d.noteGems = 107; }},
      {"a balance past Int32 stays at its end",
       [] { return FileHandler::saveUserData(2147483647, -2147483647); },
       [](UserData& d) {
         // 200 + 2147483647 would be 200 past the Int32 maximum, so the gems stop at 2147483647.
         // The notes come to 100 - 2147483647 = -2147483547, which still fits and is stored as a
         // negative balance.
         d.gems = 2147483647;
         d.noteGems = 100 - 2147483647;
       }},
      {"saveCurrentTheme",
       [] { return FileHandler::saveCurrentTheme({0, 0, 0, 1}, {1, 1, 1, 1}, {0.5f, 0, 0, 1}, {0, 0.5f, 0, 1}); },
       [](UserData& d) {
         d.themeColor_1 = {0, 0, 0, 1};
         d.themeColor_2 = {1, 1, 1, 1};
         d.themeColor_1_fade = {0.5f, 0, 0, 1};
         d.themeColor_2_fade = {0, 0.5f, 0, 1};
       }},
      // Selecting writes the selection as well as the flag.
      {"saveThemeData(1, true)", [] { return FileHandler::saveThemeData(1, true); },
       [](UserData& d) {
         d.themeSelected = 1;
         (*d.themesUnlocked)[1] = true;
       }},
      {"saveThemeData(0, false)", [] { return FileHandler::saveThemeData(0, false); },
       [](UserData& d) {
         // The id is expected as the selection even though the flag passed is false.
         d.themeSelected = 0;
         (*d.themesUnlocked)[0] = false;
       }},
      {"saveCharacterStyleData(2, true)", [] { return FileHandler::saveCharacterStyleData(2, true); },
       [](UserData& d) {
         d.charStyleSelected = 2;
         (*d.charStylesUnlocked)[2] = true;
       }},
      {"saveEnergyData(3)", [] { return FileHandler::saveEnergyData(3); }, [](UserData& d) { d.energy = 3; }},
      {"saveEnergyDate with a residual", [this] { return FileHandler::saveEnergyDate(nowLocal(), 42, true); },
       [this](UserData& d) {
         // A residual of 0 or more is stored as given; the next test passes -1 to have it worked
         // out from the stored date.
         d.residualEnergyTime = 42;
         // Equal to what was written only because nowLocal() gives the same time in both calls.
         d.lastEnergyTime = BinaryDate::fromLocal(nowLocal());
       }},
      {"saveEnergyDate keeping the date", [this] { return FileHandler::saveEnergyDate(nowLocal(), 0, false); },
       [](UserData& d) { d.residualEnergyTime = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the whole sample back before each case, so changes don't add up from one to the next.
    ASSERT_TRUE(FileHandler::saveUserData(sample));
    ASSERT_TRUE(c.write());
    UserData expected = sample;
    c.expect(expected);
    EXPECT_EQ(RecordText::of(stored()), RecordText::of(expected));
  }
}

TEST_F(ProfileStoreTest, TheElapsedTimeBecomesTheResidualAndAFreshProfileGetsTheLargestOne) {
  UserData d(0, 0);
  // A tick is 100 ns, so 9'000'000 of them are 0.9 s. The fraction is that large so that rounding,
  // which would give 755, can be told from truncation.
  d.lastEnergyTime = BinaryDate::fromLocal(nowLocal() - 754 * platform::kTicksPerSecond - 9'000'000);
  ASSERT_TRUE(FileHandler::saveUserData(d));
  // The -1 asks for the seconds since the stored date, and false leaves that date where it is.
  ASSERT_TRUE(FileHandler::saveEnergyDate(nowLocal(), -1, false));
  EXPECT_EQ(stored().residualEnergyTime, 754);  // 754.9 s, truncated

  // A profile whose date is still 0 (year 1) is thousands of years behind.
  ASSERT_TRUE(FileHandler::saveUserData(UserData(0, 0)));
  ASSERT_TRUE(FileHandler::saveEnergyDate(nowLocal(), -1, true));
  // Some two thousand years are over 60 billion seconds, far beyond Int32, so the residual stops
  // at its maximum.
  EXPECT_EQ(stored().residualEnergyTime, 2147483647);
  // Passing true moves the date to now, after the residual has been worked out from the old one.
  EXPECT_EQ(stored().lastEnergyTime, BinaryDate::fromLocal(nowLocal()));
  // The log shows the limited value, not the raw number of seconds.
  EXPECT_NE(std::find(log.begin(), log.end(), "res 2147483647"), log.end());
}

// The new length is the largest of the old length, the count and id + 1, and added slots are
// false. With {true, false}, a count of 2 and id 4, that is 5 slots, of which the last is set by
// the save itself.
TEST_F(ProfileStoreTest, UnlockArraysGrowToTheCountAndToTheIdButNeverShrink) {
  struct Case {
    const char* name;
    // Holds nothing when the profile has no array at all, which is different from an empty one.
    std::optional<std::vector<bool>> before;
    int count;
    int id;
    std::vector<bool> after;
  } cases[] = {
      {"raised from 6 to 8", flags({true, false, false, true, false, false}), 8, 2,
       flags({true, false, true, true, false, false, false, false})},
      {"no array yet", std::nullopt, 4, 1, flags({false, true, false, false})},
      {"an id past the count", flags({true, false}), 2, 4, flags({true, false, false, false, true})},
      {"a count of 0", std::nullopt, 0, 0, flags({true})},
      {"longer than the count", flags({true, false, false, false, true}), 3, 1, flags({true, true, false, false, true})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserData d = SampleRecords::profile();
    // Themes and styles start from the same array and get the same count and id, so one table
    // covers both save functions.
    d.themesUnlocked = c.before;
    d.charStylesUnlocked = c.before;
    ASSERT_TRUE(FileHandler::saveUserData(d));
    References::themeCount = c.count;
    References::charStyleCount = c.count;
    ASSERT_TRUE(FileHandler::saveThemeData(c.id, true));
    ASSERT_TRUE(FileHandler::saveCharacterStyleData(c.id, true));
    EXPECT_EQ(stored().themesUnlocked, c.after);
    EXPECT_EQ(stored().charStylesUnlocked, c.after);
  }
}

TEST_F(ProfileStoreTest, ANegativeIdIsIgnoredAndWritesNothing) {
  ASSERT_TRUE(FileHandler::saveUserData(SampleRecords::profile()));
  // Compares the file's full contents, so even a rewrite that altered only an unrelated member
  // would be noticed.
  const std::string before = testing_support::readText(FileHandler::profilePath());
  EXPECT_FALSE(FileHandler::saveThemeData(-1, true));
  EXPECT_FALSE(FileHandler::saveCharacterStyleData(-3, true));
  EXPECT_EQ(testing_support::readText(FileHandler::profilePath()), before);

  // Once more without a profile: an ignored id must not create one with defaults either.
  fs::remove(FileHandler::profilePath());
  EXPECT_FALSE(FileHandler::saveThemeData(-1, true));
  EXPECT_FALSE(fs::exists(FileHandler::profilePath()));
  EXPECT_NE(std::find(log.begin(), log.end(), "storage: USER_DATA.vqx: theme id -1 ignored"), log.end());
}

TEST_F(ProfileStoreTest, AProfileWriteReplacesTheFileInsteadOfRewritingIt) {
  ASSERT_TRUE(FileHandler::saveUserData(SampleRecords::profile()));
  const std::string before = testing_support::readText(FileHandler::profilePath());
  // A second name for the old file: a write in place would change it too.
  const fs::path old = data.path() / "old-profile";
  // Both names refer to the same file data. Renaming a new file over the profile path moves only
  // that name, and the old data stays reachable through this one.
  fs::create_hard_link(FileHandler::profilePath(), old);

  ASSERT_TRUE(FileHandler::saveUserData(5, 0));
  EXPECT_EQ(testing_support::readText(old.string()), before);
  // The sample's 200 gems plus 5, read through the profile's own name.
  EXPECT_EQ(stored().gems, 205);
  // A finished save must also leave none of its temporary files in the folder.
  for (const auto& entry : fs::directory_iterator(data.path() / "user")) {
    EXPECT_FALSE(SaveFile::isTemporaryName(entry.path().filename().string())) << "left behind: " << entry.path();
  }
}

TEST_F(ProfileStoreTest, AWriteThatCannotHappenIsReportedAndLogged) {
  const testing_support::TempDir other;
  // The stream is a temporary, closed at the end of this statement, so the file exists before the
  // first save. A plain file named user prevents a folder of that name from being created.
  std::ofstream(other.path() / "user") << "a file where the folder belongs";
  platform::DataPath::setPersistentDataPath(other.str());
  EXPECT_FALSE(FileHandler::saveUserData(1, 2));
  EXPECT_FALSE(FileHandler::saveEnergyData(4));
  EXPECT_FALSE(log.empty());
  // The data path is shared by the whole process, so it goes back to the fixture's directory
  // before the test ends.
  platform::DataPath::setPersistentDataPath(data.str());
}

TEST_F(ProfileStoreTest, AnUnreadableProfileIsKeptAsideBeforeANewOneIsWritten) {
  // No save has run yet to create the folder, and the damaged file is written directly.
  fs::create_directories(data.path() / "user");
  std::vector<std::uint8_t> cut = testing_support::readBytes(testing_support::nrbfFixture("user_data.vqx"));
  // Keeps only the first 60 bytes, which is where the reader reports the end.
  cut.resize(60);
  testing_support::writeBytes(FileHandler::profilePath(), cut);

  // Reading alone changes nothing.
  EXPECT_EQ(FileHandler::LoadUserData(), nullptr);
  EXPECT_EQ(FileHandler::profileReadError(), "truncated at byte 60");
  // There is no notice yet, because one is due only after a file has been set aside.
  EXPECT_FALSE(FileHandler::takeProfileNotice());

  // The first start of the menu would now write a new profile.
  ASSERT_TRUE(FileHandler::saveUserData(200, 100));
  // The suffix is the fixture's date and time, which makes the name predictable.
  const fs::path backup = data.path() / "user" / "USER_DATA.vqx.unreadable-20260115-120000";
  ASSERT_TRUE(fs::exists(backup));
  EXPECT_EQ(testing_support::readBytes(backup.string()), cut);
  // The amounts are added to a fresh profile, 0 + 200; nothing is taken over from the damaged one.
  EXPECT_EQ(stored().gems, 200);
  // The earlier read error is gone once a readable profile is in place.
  EXPECT_FALSE(FileHandler::profileReadError());
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "storage: USER_DATA.vqx: cannot be read (truncated at byte 60); kept aside as "
                      "USER_DATA.vqx.unreadable-20260115-120000"),
            log.end());

  // The player is told once.
  const std::optional<std::string> notice = FileHandler::takeProfileNotice();
  ASSERT_TRUE(notice);
  EXPECT_NE(notice->find("USER_DATA.vqx.unreadable-20260115-120000"), std::string::npos) << *notice;
  // Taking the notice cleared it, so a second call finds none.
  EXPECT_FALSE(FileHandler::takeProfileNotice());

  // Broken again in the same second: an earlier backup is never replaced.
  std::ofstream(FileHandler::profilePath()) << "not a profile";
  ASSERT_TRUE(FileHandler::saveThemeData(0, true));
  EXPECT_EQ(testing_support::readBytes(backup.string()), cut);
  // The time has not moved on, so the plain backup name is taken and the next free number,
  // starting at 2, is appended.
  EXPECT_EQ(testing_support::readText(backup.string() + "-2"), "not a profile");

  // The whole-record write guards the same way.
  std::ofstream(FileHandler::profilePath()) << "";
  // This overload needs nothing from the old profile, so its handling of an unreadable file is
  // checked separately. With two backups already there, this one ends in -3.
  ASSERT_TRUE(FileHandler::saveUserData(UserData(1, 1)));
  EXPECT_TRUE(fs::exists(backup.string() + "-3"));
}

}  // namespace
}  // namespace beatclimb
