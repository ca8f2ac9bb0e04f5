/*
 * Checks the play command inside the test process, first through parse() and then through main(),
 * with string streams in place of the program's output and error. The main() tests are runs that
 * must fail, each with status 1 and a message that begins with the program's name. As they share
 * one process, a change to the environment has to be undone afterwards, which a small scoped class
 * does.
 */
#include "app/PlayCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "pipeline/support/TestAudio.h"
#include "support/TempDir.h"

namespace beatclimb {
namespace {

TEST(PlayCommand, ParsesItsOptions) {
  std::string error;
  // --screenshot takes a time in seconds, fractions included and 0 allowed. It may be repeated,
  // and the pictures keep the order given, not the order of their times.
  const std::optional<PlayOptions> o =
      PlayCommand::parse({"--headless", "--frames", "120", "--screenshot", "12.5=a.png", "--screenshot", "0=b.png",
                          "--summary", "--autopilot", "--record-input", "in.txt", "--data", "/d", "song.mp3"},
                         &error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 120);
  ASSERT_EQ(o->screenshots.size(), 2u);
  EXPECT_FLOAT_EQ(o->screenshots[0].seconds, 12.5f);
  EXPECT_EQ(o->screenshots[0].path, "a.png");
  EXPECT_EQ(o->screenshots[1].path, "b.png");
  EXPECT_TRUE(o->summary);
  EXPECT_TRUE(o->autopilot);
  EXPECT_EQ(o->recordInput, "in.txt");
  EXPECT_EQ(o->dataDir, "/d");
  EXPECT_EQ(o->file, "song.mp3");

  const std::optional<PlayOptions> none = PlayCommand::parse({}, &error);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->file) << "no FILE: the demo songs";
  const std::optional<PlayOptions> dashed = PlayCommand::parse({"--", "-odd.wav"}, &error);
  ASSERT_TRUE(dashed);
  EXPECT_EQ(dashed->file, "-odd.wav");
}

TEST(PlayCommand, RejectsWhatItCannotRun) {
  // A screenshot value is split at its = before the parts are judged: 3= lacks a file, while
  // -1=a.png has both parts and fails on the time. An empty file name counts as none given.
  const struct {
    std::vector<std::string> args;
    const char* errorHas;
  } cases[] = {
      {{"--frames"}, "--frames needs a number"},
      {{"--frames", "0"}, "above 0, not '0'"},
      {{"--frames", "ten"}, "not 'ten'"},
      {{"--screenshot", "a.png"}, "SECONDS=FILE"},
      {{"--screenshot", "3="}, "SECONDS=FILE"},
      {{"--screenshot", "-1=a.png"}, "0 seconds or more, not '-1'"},
      {{"--screenshot", "x=a.png"}, "not 'x'"},
      {{"--record-input"}, "--record-input needs a file"},
      {{"--replay-input", ""}, "--replay-input needs a file"},
      {{"a.wav", "b.wav"}, "one FILE"},
      {{"--fast"}, "unknown option '--fast'"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a message left by the one before cannot make the check pass.
    std::string error;
    EXPECT_FALSE(PlayCommand::parse(c.args, &error)) << c.args[0];
    EXPECT_NE(error.find(c.errorHas), std::string::npos) << "error was: " << error;
  }
}

// Sets (or unsets) environment variables for the life of the object.
class ScopedEnvironment {
 public:
  // A null value asks for the variable to be unset. The old value is copied into a string before
  // the change, because setenv may invalidate what getenv returned.
  explicit ScopedEnvironment(const std::map<std::string, const char*>& values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name.c_str());
      // An empty optional records that the variable was not there, which the destructor must tell
      // apart from one set to an empty string.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
      if (value) setenv(name.c_str(), value, 1);
      else unsetenv(name.c_str());
    }
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(PlayCommand, AWindowedGameWithoutADisplaySaysSoInOneLineAndFails) {
  testing_support::ScopedDataPath data;
  const std::string song = (data.path() / "Short.wav").string();
  testing_support::writeWav(song, 1, 22050, testing_support::synthSong(2, 22050, 1));
  // SDL_VIDEODRIVER goes too, as it could name a driver that needs no display. The song is a real
  // file, so that the missing display is what the run fails on.
  ScopedEnvironment noDisplay({{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"SDL_VIDEODRIVER", nullptr}});
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(PlayCommand::main({song}, {}, out, err), 1);
  EXPECT_EQ(err.str(), "beatclimb: no display: run with --headless, or set DISPLAY\n");
  EXPECT_EQ(out.str(), "");
}

TEST(PlayCommand, ARecordingThatCannotBeWrittenOrReadFailsTheRun) {
  testing_support::ScopedDataPath data;
  const std::string song = (data.path() / "Short.wav").string();
  testing_support::writeWav(song, 1, 22050, testing_support::synthSong(2, 22050, 1));
  const std::string garbage = (data.path() / "garbage.input").string();
  std::ofstream(garbage) << "not a recording\n";
  // The first two rows name a folder that does not exist, once for writing and once for reading;
  // the file in the third can be opened but holds no recording.
  const struct {
    std::vector<std::string> args;
    std::string errorStart;
  } cases[] = {
      {{"--headless", "--record-input", "/nonexistent-folder/run.input", song}, "beatclimb: input: /nonexistent-folder/run.input: "},
      {{"--headless", "--replay-input", "/nonexistent-folder/run.input", song}, "beatclimb: input: /nonexistent-folder/run.input: "},
      {{"--headless", "--replay-input", garbage, song}, "beatclimb: input: " + garbage + ": "},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(PlayCommand::main(c.args, {}, out, err), 1);
    // rfind from position 0 can match only at the very start, so this pins how the message begins
    // and leaves the reason after it open.
    EXPECT_EQ(err.str().rfind(c.errorStart, 0), 0u) << err.str();
  }
}

TEST(PlayCommand, ASongFileThatIsNotThereFailsBeforeAnythingOpens) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(PlayCommand::main({"--headless", "/nowhere/Gone.mp3"}, {}, out, err), 1);
  EXPECT_EQ(err.str(), "beatclimb: /nowhere/Gone.mp3: no such song file\n");
}

}  // namespace
}  // namespace beatclimb
