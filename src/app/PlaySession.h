#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/PlayOptions.h"
#include "app/RunObserver.h"
#include "platform/ads/OfflineAdSettings.h"
#include "scenes/mainmenu/MainMenuScene.h"

namespace platform {
class GameHost;
}

namespace beatclimb {

class Autopilot;

// What a session is run with besides its command line: the stand-in video
// service's behaviour and, for tests that need frames to be cheap, a
// smaller window and longer headless frames.
struct PlaySessionDef {
  platform::OfflineAdSettings ads;
  int windowWidth = 540;  // pixels; portrait like the phone the game was made for
  int windowHeight = 960;
  double headlessFrameSeconds = 1.0 / 60.0;
  // A headless run whose music clock has stood still this long (engine
  // seconds) with no input left to come is stuck: nothing will ever move it
  // again. Far above the longest wait a run has without music (a death, the
  // revive menu's countdown and a video: some 15 s).
  double stuckAfterSeconds = 60;
};

// One game: the host (window or headless), the three scenes, the offline
// rewarded-video service, input recording or replay, the autopilot, the
// screenshots and the run observer, driven frame by frame.
//
// The game's process-wide references point into this session's world while
// it lives; it puts them back when it ends, so that a process (a test) can
// run one session after another.
class PlaySession {
 public:
  // The seed of the menu's random song picks for these options.
  static std::uint32_t songPickSeed(const PlayOptions& options);
  static constexpr std::uint32_t kHeadlessSongPickSeed = 1;

  explicit PlaySession(const PlayOptions& options, PlaySessionDef def = {});
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // Opens the recording or the replay and loads the first scene. False, with
  // the reason in *error ("input: FILE: ..."), when a file cannot be used.
  bool start(std::string* error);
  // One frame: the autopilot's input, the frame, the observer, screenshots.
  void step();
  // Until the session's end (see run), without printing.
  void runToEnd();
  // start, the frames, and the summary if asked for. Returns the exit status.
  int run(std::ostream& out, std::ostream& err);

  // Whether the session has reached its end: quit (window closed, "Quit"),
  // the frame limit, or, headless, the end of the run or a return to the
  // menu (a song that could not be played).
  bool finished() const;

  platform::GameHost& host() { return *host_; }
  RunObserver& observer() { return *observer_; }
  const std::vector<std::string>& screenshotErrors() const { return screenshotErrors_; }
  // The last popup message shown on the loading screen (why a song failed).
  const std::string& loadingMessage() const { return loadingMessage_; }
  // Headless: why the session gave up on a run that would never end, after
  // "the run ..."; empty while it has not.
  const std::string& stuckReason() const { return stuck_; }
  // One line for each screenshot the run never reached the time of:
  // "screenshot at 100 s not taken: the run ended at 11.2 s".
  std::vector<std::string> screenshotsNotTaken() const;

 private:
  struct SavedReferences;

  // Headless runs draw nothing but the frames their screenshots need.
  bool pictureDue() const;
  void takeScreenshots();
  void watchLoadingMessage();
  void watchProgress();
  std::string whyStill() const;

  PlayOptions options_;
  double stuckAfterSeconds_;
  std::unique_ptr<SavedReferences> saved_;
  std::unique_ptr<platform::GameHost> host_;
  std::unique_ptr<RunObserver> observer_;
  std::unique_ptr<Autopilot> autopilot_;
  mainmenu::MainMenuSettings menuSettings_;
  std::vector<bool> shotTaken_;
  std::vector<std::string> screenshotErrors_;
  std::string loadingMessage_;
  long long frames_ = 0;
  bool gameSeen_ = false;  // a game scene has had a frame: the music clock is the run's
  // The music clock's last value, and since when (engine seconds) it has
  // stood there with no input left to come.
  float stillClock_ = -1;
  std::optional<double> stillSince_;
  std::string stuck_;
};

}  // namespace beatclimb
