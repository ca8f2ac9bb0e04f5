/*
 * Runs the sandbox scene headless once, saves its last frame and compares single pixels with the
 * scene's own colours at places worked out from the scene's constants. The suite's setup stores
 * the exit status and the decoded picture, which the pixel tests then only read. The remaining
 * tests need no shared run: they check the option parser, a screenshot that cannot be written, and
 * the messages of the real executable.
 */
#include <gtest/gtest.h>

// The screenshot is checked as written: the test decodes the PNG file itself.

#include <array>
#include <optional>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/SandboxCommand.h"
#include "platform/render/Color.h"
#include "platform/render/PngFile.h"
#include "scenes/sandbox/SandboxSceneData.h"
#include "support/CliRun.h"
#include "support/TempDir.h"

namespace {

namespace sb = beatclimb::sandbox;
using beatclimb::SandboxCommand;
using Rgb = std::array<int, 3>;

// Alpha is dropped, and the pixel tests compare these bytes for exact equality, without a
// tolerance.
Rgb bytes(platform::Color c) {
  return {platform::Color::toByte(c.r), platform::Color::toByte(c.g), platform::Color::toByte(c.b)};
}

// A decoded PNG as RGB rows, top row first.
class Picture {
 public:
  // A file that cannot be decoded leaves the size at 0 and the pixels empty, so a test has to
  // assert the size before it samples.
  explicit Picture(const std::string& path) {
    const std::optional<platform::Image> image = platform::loadPng(path);
    if (!image) return;
    width = image->width;
    height = image->height;
    for (std::size_t i = 0; i + 3 < image->rgba.size(); i += 4) {
      pixels.push_back({image->rgba[i], image->rgba[i + 1], image->rgba[i + 2]});
    }
  }

  // The bounds check covers only the combined index, so x must itself lie within 0 to width - 1 or
  // the pixel comes from another row.
  Rgb at(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * width + x); }
  // A world point through the sandbox camera.
  Rgb world(float wx, float wy) const {
    // The camera size is half the visible height in world units, so twice that size spans the
    // picture; the same scale serves x.
    const float pixelsPerUnit = height / (2 * sb::kCameraSize);
    const int x = static_cast<int>(width / 2.0f + (wx - sb::kCameraPosition.x) * pixelsPerUnit);
    const int y = static_cast<int>(height / 2.0f + (wy - sb::kCameraPosition.y) * pixelsPerUnit);
    // World y grows upwards while rows count from the top: in a picture 960 high, y = 0 is row
    // 959.
    return at(x, height - 1 - y);
  }
  // A point of the UI, in reference-screen units from the bottom-left corner.
  Rgb ui(float ux, float uy) const {
    // At a height of 960 the scale is 0.5, so the UI point (540, 960) is column 270, row 479.
    const float scale = height / 1920.0f;  // the window keeps the reference aspect
    return at(static_cast<int>(ux * scale), height - 1 - static_cast<int>(uy * scale));
  }

  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
};

class SandboxRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = std::make_unique<testing_support::TempDir>();
    SandboxCommand::Options options;
    options.headless = true;
    options.frames = 120;  // two seconds: every box has fallen through the trigger onto the floor
    options.screenshot = (dir->path() / "sandbox.png").string();
    std::ostringstream err;
    status = SandboxCommand::run(options, err);
    EXPECT_EQ(err.str(), "");
    picture = std::make_unique<Picture>(options.screenshot);
  }
  static void TearDownTestSuite() {
    picture.reset();
    dir.reset();
  }

  // Bars count from 0 at the left; the half width moves the sample from the bar's edge to its
  // middle.
  static float barCentre(int bar) { return sb::kBarsLeft + bar * sb::kBarSpacing + sb::kBarWidth / 2; }

  static inline std::unique_ptr<testing_support::TempDir> dir;
  static inline std::unique_ptr<Picture> picture;
  // Starts at a value that neither success (0) nor failure (1) uses.
  static inline int status = -1;
};

TEST_F(SandboxRun, WritesTheLastFrameAsAPng) {
  EXPECT_EQ(status, 0);
  ASSERT_EQ(picture->width, 540);
  ASSERT_EQ(picture->height, 960);
}

TEST_F(SandboxRun, ShowsTheFloorAndTheBackground) {
  ASSERT_GT(picture->width, 0);
  EXPECT_EQ(picture->world(sb::kFloorPosition.x, sb::kFloorPosition.y), bytes(sb::kFloorColor));
  EXPECT_EQ(picture->world(-2.65f, 1.8f), bytes(sb::kBackground)) << "left of the orbit, above the boxes";
}

TEST_F(SandboxRun, TheBoxesOnTheFloorHaveTakenTheTriggersTint) {
  ASSERT_GT(picture->width, 0);
  // Half the floor's height above its centre is its top edge; the extra 0.1 lifts the samples off
  // the floor into the boxes resting on it.
  const float justAboveTheFloor = sb::kFloorPosition.y + sb::kFloorSize.y / 2 + 0.1f;
  int tinted = 0, plain = 0;
  // Sweeping the row in small steps finds the boxes without knowing where each came to rest.
  for (float x = -2.8f; x < 2.8f; x += 0.02f) {
    const Rgb p = picture->world(x, justAboveTheFloor);
    tinted += p == bytes(sb::kTintColor);
    plain += p == bytes(sb::kBoxColor);
  }
  EXPECT_GT(tinted, 0);
  EXPECT_EQ(plain, 0) << "every box passed the trigger";
}

TEST_F(SandboxRun, TheTonesSpectrumBarStandsOutOfTheBlackPanel) {
  ASSERT_GT(picture->width, 0);
  // 689.0625 Hz is bin 16: bar 8 at two bins a bar. Far bars stay flat.
  const int toneBar = static_cast<int>(sb::kToneFrequency * 1024 / sb::kToneSampleRate) / sb::kBinsPerBar;
  ASSERT_EQ(toneBar, 8);
  // Sampled at half the panel's height, so the tone's bar must rise at least that far to pass.
  const float height = sb::kSpectrumHeight / 2;
  EXPECT_EQ(picture->ui(barCentre(toneBar), height), bytes(sb::kBarColor));
  // Bar 30 starts at bin 60, far from the tone's bin 16, so the panel shows through.
  EXPECT_EQ(picture->ui(barCentre(30), height), bytes(sb::kSpectrumPanel));
}

TEST(SandboxCommandLine, ParsesItsOptions) {
  std::string error;
  auto options = SandboxCommand::parse({"--headless", "--frames", "30", "--screenshot", "out.png"}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->frames, 30);
  EXPECT_EQ(options->screenshot, "out.png");

  options = SandboxCommand::parse({}, &error);
  ASSERT_TRUE(options) << "a window until it is closed";
  EXPECT_FALSE(options->headless);
  // Zero frames means no limit here, although an explicit "--frames 0" is refused.
  EXPECT_EQ(options->frames, 0);
}

TEST(SandboxCommandLine, RefusesWhatItCannotRun) {
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"}, {"--frames", "0"}, {"--frames", "-3"}, {"--frames", "12x"}, {"--screenshot"},
      {"--headless"},  // would never end
      {"--fast"},
  };
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(SandboxCommand::parse(args, &error)) << args[0];
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(error.rfind("sandbox: ", 0), 0u) << error;
  }
}

TEST(SandboxCommandLine, AScreenshotThatCannotBeWrittenFailsTheRun) {
  SandboxCommand::Options options;
  options.headless = true;
  options.frames = 2;
  options.screenshot = "/nonexistent-folder/sandbox.png";
  std::ostringstream err;
  EXPECT_EQ(SandboxCommand::run(options, err), 1);
  EXPECT_EQ(err.str(), "beatclimb: render: /nonexistent-folder/sandbox.png: cannot write: no such file or directory\n");
}

// Through the executable as a user runs it: main() keeps what libraries
// print on fd 2 out of sight, so a reason printed there never reached them.
TEST(SandboxCli, SaysWhyItFailsOnTheUsersStandardError) {
  testing_support::TempDir scratch;
  const testing_support::CliOutcome noDisplay = testing_support::runCli(
      {"sandbox"}, scratch, BEATCLIMB_EXE, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  EXPECT_EQ(noDisplay.status, 1);
  // The whole stream is compared, so stray library output beside the reason would fail the test
  // too.
  EXPECT_EQ(noDisplay.err, "beatclimb: no display: run with --headless, or set DISPLAY\n");
  EXPECT_EQ(noDisplay.out, "");

  // Headless needs no display, so this run gets as far as writing the file and fails there.
  const testing_support::CliOutcome noShot =
      testing_support::runCli({"sandbox", "--headless", "--frames", "3", "--screenshot", "/nonexistent/x.png"}, scratch);
  EXPECT_EQ(noShot.status, 1);
  EXPECT_EQ(noShot.err, "beatclimb: render: /nonexistent/x.png: cannot write: no such file or directory\n");
}

}  // namespace
