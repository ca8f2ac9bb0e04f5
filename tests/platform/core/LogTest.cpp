/*
 * Checks the text that the process-wide log passes to a sink or a file. The fixture collects lines
 * in a vector from SetUp() on and silences the log in TearDown(), so a test can compare whole
 * lines, prefix included.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "support/TempDir.h"

using platform::Log;

namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink holds a pointer to this fixture, so TearDown() has to detach it before the fixture
    // is destroyed.
    Log::toSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override { Log::quiet(); }

  std::vector<std::string> lines;
};

}  // namespace

// Tests and the user's terminal see the game's own lines exactly as the game
// words them; only a warning or an error carries its level in front.
TEST_F(LogTest, InfoLinesStayAsWrittenAndFailuresCarryTheirLevel) {
  Log::write("countdown: 5");
  Log::write(" PROGRESS");
  Log::write(Log::Level::Info, "data: True");
  Log::warning("physics: raycast without a physics world; ignored");
  Log::error("render: cannot create texture: out of memory");
  // An empty message still gets its level, with the blank after it.
  Log::write(Log::Level::Error, "");
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "countdown: 5",
                       " PROGRESS",
                       "data: True",
                       "[warning] physics: raycast without a physics world; ignored",
                       "[error] render: cannot create texture: out of memory",
                       "[error] ",
                   }));
}

TEST_F(LogTest, AFileGetsTheLinesAsTheLogShowsThem) {
  testing_support::TempDir dir;
  const std::string path = (dir.path() / "debug.log").string();
  ASSERT_TRUE(Log::toFile(path));
  Log::write("LAUNCH 3");
  Log::error("storage: level_data.vqx: truncated at byte 4096");
  // Logging to the file ends before it is read back, so the two lines above are all it may hold.
  Log::quiet();
  std::ifstream in(path);
  std::string first, second, rest;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(first, "LAUNCH 3");
  EXPECT_EQ(second, "[error] storage: level_data.vqx: truncated at byte 4096");
  // A third read must fail, which shows that nothing follows the second line.
  EXPECT_FALSE(std::getline(in, rest));
  EXPECT_TRUE(lines.empty()) << "the file replaced the sink";
}
