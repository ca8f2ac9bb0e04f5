/*
 * Checks the menu command at three levels: its option parser called directly, the choice of frames
 * that its timing figures cover, and the executable run from start to exit. Those whole runs share
 * a fixture that redirects the settings folder through the environment, which keeps the player's
 * own settings out of the tests. They are judged by exit status, the one JSON line on standard
 * output and the messages on standard error.
 */
#include "app/MenuCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/support/CliRun.h"
#include "pipeline/support/TestAudio.h"
#include "support/TempDir.h"

namespace beatclimb {
namespace {

namespace fs = std::filesystem;

TEST(MenuCommand, ParsesItsOptions) {
  std::string error;
  // --music may be repeated and keeps its order. What follows -- is taken as a file, which is how
  // -odd.wav gets through although it starts with a dash. --screenshot takes a frame number here,
  // not a time.
  const auto o = MenuCommand::parse({"--music", "/a", "--headless", "--music", "/b", "--frames", "90", "--summary",
                                     "--screenshot", "12=x.png", "--data", "/d", "song.ogg", "--", "-odd.wav"},
                                    &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->musicDirs, (std::vector<std::string>{"/a", "/b"}));
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 90);
  EXPECT_TRUE(o->summary);
  ASSERT_EQ(o->screenshots.size(), 1u);
  EXPECT_EQ(o->screenshots[0], (std::pair<long long, std::string>{12, "x.png"}));
  EXPECT_EQ(o->dataDir, "/d");
  EXPECT_EQ(o->files, (std::vector<std::string>{"song.ogg", "-odd.wav"}));
  EXPECT_FALSE(o->seed) << "no seed given";
  // The largest value of 32 unsigned bits must be accepted; the table below has the next number up
  // refused, not wrapped round to 0.
  const auto seeded = MenuCommand::parse({"--seed", "4294967295"}, &error);
  ASSERT_TRUE(seeded) << error;
  EXPECT_EQ(seeded->seed, 4294967295u);

  const struct {
    std::vector<std::string> args;
    const char* errorHas;
  } wrong[] = {
      {{"--music"}, "--music needs a directory"},
      {{"--frames", "0"}, "--frames needs a whole number above 0"},
      {{"--screenshot", "a.png"}, "FRAME=FILE"},
      {{"--screenshot", "0=a.png"}, "FRAME=FILE"},
      {{"--fast"}, "unknown option '--fast'"},
      {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--seed"}, "--seed needs a whole number"},
  };
  for (const auto& c : wrong) {
    EXPECT_FALSE(MenuCommand::parse(c.args, &error)) << c.args[0];
    EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
  }
}

// The percentiles leave out the first frame's one-off work and cover enough
// frames not to be the slowest one, also when a few songs list at once.
TEST(MenuSummary, MeasuresTheFramesWhileTheListFillsAndEnoughOfThem) {
  // The expected last frame is the later of the listed frame and 1 + kMeasuredFrames, but never
  // past the run's own end: listed at 400 of 600 gives 400, listed at 400 of 300 gives 300. With a
  // single frame the range runs from 2 to 1, which is empty.
  const struct {
    std::optional<long long> listedFrame;
    long long frames;
    long long last;
  } cases[] = {
      {6, 600, 1 + MenuSummary::kMeasuredFrames},  // a few songs, listed by frame 6
      {400, 600, 400},                             // a large library fills for 400 frames
      {400, 300, 300},                             // the run ended before the list was complete
      {std::nullopt, 90, 90},                      // never complete: every frame
      {6, 30, 30},                                 // a short run measures what it has
      {1, 1, 1},                                   // one frame: nothing but the first
  };
  for (const auto& c : cases) {
    const auto [first, last] = MenuSummary::measuredFrames(c.listedFrame, c.frames);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, c.last) << c.listedFrame.value_or(-1) << " of " << c.frames;
  }
}

// The executable, with the settings in a folder of the test's own.
class MenuCli : public ::testing::Test {
 protected:
  MenuCli() {
    // The old value is copied before setenv, which may invalidate the pointer from getenv. The
    // change is made in this process so that the program started by run() inherits it.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
    setenv("XDG_CONFIG_HOME", config.str().c_str(), 1);
  }
  // Restores the variable or removes it, since unset and empty are different states. This body
  // runs before the members are destroyed, so the variable no longer names the config folder when
  // that goes.
  ~MenuCli() override {
    if (saved_) setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
  }
  testing_support::CliOutcome run(const std::vector<std::string>& args) { return testing_support::runCli(args, scratch); }

  testing_support::TempDir music;
  testing_support::TempDir data;
  testing_support::TempDir config;
  testing_support::TempDir scratch;

 private:
  std::optional<std::string> saved_;
};

TEST_F(MenuCli, AHeadlessMenuPrintsWhatItTookAndItsPicture) {
  fs::create_directories(music.path() / "a");
  testing_support::writeWav(music.path() / "a" / "One.wav", 1, 22050, testing_support::synthSong(3, 22050, 1));
  testing_support::writeWav(music.path() / "Two.wav", 1, 22050, testing_support::synthSong(3, 22050, 1));
  const fs::path shot = scratch.path() / "menu.png";
  const auto r = run({"menu", "--headless", "--frames", "30", "--summary", "--music", music.str(), "--data",
                      data.str(), "--screenshot", "20=" + shot.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.outLines().size(), 1u) << r.out;
  const std::string json = r.outLines()[0];
  for (const char* key : {"\"songs\":", "\"readyMs\":", "\"listedMs\":", "\"frameMsP99\":", "\"drawMsP99\":",
                          "\"firstFrameMs\":", "\"previewMs\":", "\"frames\":30"}) {
    EXPECT_NE(json.find(key), std::string::npos) << key << " in " << json;
  }
  // Timings differ from run to run, so the loop looks just for their keys; readyMs must also have
  // a value, which shows that the menu did become ready.
  EXPECT_EQ(json.find("\"readyMs\":null"), std::string::npos) << json;
  EXPECT_TRUE(fs::is_regular_file(shot));
  EXPECT_TRUE(fs::is_regular_file(data.path() / "user" / "USER_DATA.vqx")) << "the first start made the profile";
  EXPECT_FALSE(fs::exists(config.path() / "beatclimb" / "settings.conf")) << "nothing changed, nothing written";
}

TEST_F(MenuCli, AFileGivenMustBeThere) {
  // Status 1 is for a run that failed, as here; a command line that cannot be understood gives 2,
  // as the last test shows.
  const auto r = run({"menu", "--headless", "--frames", "2", "/nowhere/Gone.mp3"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "beatclimb: /nowhere/Gone.mp3: no such song file\n");
}

TEST_F(MenuCli, AHeadlessMenuWithoutFramesRunsLongEnoughToMeasure) {
  const auto r = run({"menu", "--headless", "--summary", "--music", music.str(), "--data", data.str()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string json = r.outLines().at(0);
  const std::size_t at = json.find("\"frames\":");
  ASSERT_NE(at, std::string::npos) << json;
  // 9 is the length of "frames": with its quotes and colon, so the number starts right there, and
  // stoll stops at the first character after the digits.
  EXPECT_GE(std::stoll(json.substr(at + 9)), 1 + MenuSummary::kMeasuredFrames) << json;
}

// What the no-display message tells the player to run, with no command.
TEST_F(MenuCli, WithoutACommandTheMenusOptionsReachTheMenu) {
  const auto r = run({"--headless", "--frames", "1", "--summary", "--music", music.str(), "--data", data.str()});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.outLines().size(), 1u) << r.out;
  EXPECT_NE(r.outLines()[0].find("\"frames\":1"), std::string::npos) << r.out;

  // The menu: in the message shows that the option got as far as the menu's own parser.
  const auto wrong = run({"--frobnicate"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("menu: unknown option '--frobnicate'"), std::string::npos) << wrong.err;
}

}  // namespace
}  // namespace beatclimb
