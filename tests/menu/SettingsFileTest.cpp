/*
 * Checks how the player's settings are saved, loaded and brought into range. The fixture points
 * the configuration path at a temporary directory, so load and save work on a file there, and
 * tests either save through the class or write raw text for it to read. A file that cannot be
 * understood must yield the defaults, a notice and a renamed copy, while a missing file yields the
 * defaults silently.
 */
#include "menu/SettingsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/core/ConfigPath.h"
#include "support/TempDir.h"

namespace beatclimb {
namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
 protected:
  SettingsFileTest() { platform::ConfigPath::setConfigPath((dir.path() / "beatclimb").string()); }
  // The configuration path is shared by the whole process, so it is reset for the tests that run
  // after this one.
  ~SettingsFileTest() override { platform::ConfigPath::resetToDefault(); }

  void write(const std::string& text) {
    fs::create_directories(dir.path() / "beatclimb");
    // Binary mode keeps the carriage returns and control bytes of the test texts as they are.
    std::ofstream(SettingsFile::path(), std::ios::binary) << text;
  }
  std::vector<std::string> keptAside() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir.path() / "beatclimb"))
      if (e.path().filename().string().starts_with("settings.conf.unreadable-")) out.push_back(e.path().string());
    return out;
  }

  testing_support::TempDir dir;
};

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaultsAndWritesNothing) {
  const SettingsFile::Loaded loaded = SettingsFile::load();
  EXPECT_EQ(loaded.settings, Settings{});
  EXPECT_FALSE(loaded.notice);
  EXPECT_FALSE(fs::exists(dir.path() / "beatclimb"));
}

TEST_F(SettingsFileTest, EverySettingSurvivesTheFile) {
  Settings s;
  s.musicVolume = 0.3f;
  s.fullScreen = true;
  s.calmVisuals = true;
  s.audioOffsetMs = 85;
  std::string error;
  ASSERT_TRUE(SettingsFile::save(s, &error)) << error;
  EXPECT_TRUE(fs::exists(SettingsFile::path())) << "the folder is made when missing";
  const SettingsFile::Loaded back = SettingsFile::load();
  EXPECT_FALSE(back.notice);
  EXPECT_FLOAT_EQ(back.settings.musicVolume, 0.3f);
  EXPECT_TRUE(back.settings.fullScreen);
  EXPECT_TRUE(back.settings.calmVisuals);
  EXPECT_EQ(back.settings.audioOffsetMs, 85);
}

TEST_F(SettingsFileTest, APlayersEditsAreReadAsTheyMeanIt) {
  // One text holds a comment, a CRLF ending, a blank line, uneven spacing and an unknown key, none
  // of which may raise a notice. Numbers out of range are clamped: 1.7 becomes 1, and -900 becomes
  // the lowest offset.
  write("# mine\r\n\n  music_volume=1.7\ncalm_visuals = yes\naudio_offset_ms = -900\nsome_later_setting = 3\n"
        "full_screen = off\n");
  const SettingsFile::Loaded loaded = SettingsFile::load();
  EXPECT_FALSE(loaded.notice);
  EXPECT_FLOAT_EQ(loaded.settings.musicVolume, 1) << "out of range: brought into it";
  EXPECT_TRUE(loaded.settings.calmVisuals);
  EXPECT_FALSE(loaded.settings.fullScreen);
  EXPECT_EQ(loaded.settings.audioOffsetMs, Settings::kMinAudioOffsetMs);
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadIsKeptAsideAndTheDefaultsUsed) {
  // In turn: a bad value, no equals sign, no key, control bytes, and one byte over the size limit.
  // The explicit length 21 counts the 19 characters of the valid line plus the two control bytes;
  // without it the string would end at the zero byte and read as a good file.
  const std::string cases[] = {
      "music_volume = loud\n",
      "full_screen\n",
      "= 3\n",
      std::string("music_volume = 0.5\n\0\x01", 21),
      std::string(SettingsFile::kMaxBytes + 1, '#'),
  };
  int n = 0;
  for (const std::string& text : cases) {
    SCOPED_TRACE(n);
    write(text);
    const SettingsFile::Loaded loaded = SettingsFile::load();
    EXPECT_EQ(loaded.settings, Settings{});
    ASSERT_TRUE(loaded.notice);
    EXPECT_NE(loaded.notice->find("settings.conf.unreadable-"), std::string::npos) << *loaded.notice;
    EXPECT_FALSE(fs::exists(SettingsFile::path())) << "moved out of the way";
    // Every one kept, none over another.
    EXPECT_EQ(keptAside().size(), static_cast<std::size_t>(++n));
  }
  std::string error;
  const auto parsed = SettingsFile::parse("full_screen = maybe\n", &error);
  EXPECT_FALSE(parsed);
  EXPECT_EQ(error, "line 1: 'maybe' is not a value for full_screen");
}

TEST(Settings, ClampedKeepsEveryValueInItsRange) {
  Settings s;
  s.musicVolume = -2;
  s.audioOffsetMs = 100000;
  EXPECT_FLOAT_EQ(s.clamped().musicVolume, 0);
  EXPECT_EQ(s.clamped().audioOffsetMs, Settings::kMaxAudioOffsetMs);
  // NaN compares false with both bounds, so comparisons alone would let it through; it becomes 1,
  // full volume.
  s.musicVolume = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FLOAT_EQ(s.clamped().musicVolume, 1);
  EXPECT_FLOAT_EQ(Settings{.audioOffsetMs = 40}.audioOffsetSeconds(), 0.04f);
}

}  // namespace
}  // namespace beatclimb
