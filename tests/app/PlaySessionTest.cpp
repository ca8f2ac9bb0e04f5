// What a play session decides for the whole run: starting the song without
// a press of "Play", the song's key and load time in the summary, the
// pictures it could not take and a run that would never end.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "GameRunFixture.h"
#include "menu/MenuHandler.h"
#include "pipeline/References.h"

namespace game_run_test {
namespace {

namespace fs = std::filesystem;
using beatclimb::References;

// Far longer than loading a cached song takes, even in a sanitizer build.
constexpr std::chrono::milliseconds kWait{1000};

// Sets an environment variable for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    setenv(name, value, 1);
  }
  ~ScopedVariable() {
    if (saved_) setenv(name_, saved_->c_str(), 1);
    else unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// The first game of a new player opens on the tutorial; put back afterwards.
class FirstGame {
 public:
  FirstGame() { References::firstTimePlay = true; }
  ~FirstGame() { References::firstTimePlay = false; }
  FirstGame(const FirstGame&) = delete;
  FirstGame& operator=(const FirstGame&) = delete;
};

class Session : public GameRun {
 protected:
  struct Outcome {
    int status;
    std::string err;
  };
  // A whole headless session as the play command runs it, start to exit.
  Outcome runWhole(const std::function<void(beatclimb::PlayOptions&)>& edit,
                   beatclimb::PlaySessionDef def = smallWindow()) {
    beatclimb::PlayOptions options;
    options.headless = true;
    options.songs = {testSong()};
    edit(options);
    EXPECT_TRUE(beatclimb::FileHandler::saveUserData(beatclimb::UserData(0, 0)));
    session.reset();  // the one before puts the process's references back as it goes
    session = std::make_unique<beatclimb::PlaySession>(options, std::move(def));
    std::ostringstream out;
    std::ostringstream err;
    const int status = session->run(out, err);
    return {status, err.str()};
  }
  static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  beatclimb::MenuHandler* menu() const {
    platform::GameObject* canvas = platform::GameObject::find("MenuCanvas");
    return canvas ? canvas->getComponent<beatclimb::MenuHandler>() : nullptr;
  }
  testing_support::TempDir scratch;
};

// `play FILE` in a window is the game straight on FILE, as headless; the
// menu command leaves the choice to the player. (The offscreen driver stands
// in for the display: the session is a windowed one all the same. It draws
// in software: a GL renderer there would load EGL, whose drivers leak.)
TEST_F(Session, PlayInAWindowStartsItsSongWithoutAPressOfPlay) {
  const ScopedVariable video("SDL_VIDEODRIVER", "offscreen");
  const ScopedVariable audio("SDL_AUDIODRIVER", "dummy");
  const ScopedVariable renderer("SDL_RENDER_DRIVER", "software");
  const ScopedVariable framebuffer("SDL_FRAMEBUFFER_ACCELERATION", "0");
  constexpr int kFrames = 30;
  for (const bool autoStart : {true, false}) {
    play([&](beatclimb::PlayOptions& o) {
      o.headless = false;
      o.autoStart = autoStart;
    });
    ASSERT_TRUE(session->host().hasDisplay());
    ASSERT_TRUE(runUntil([&] { return menu() && (menu()->isStarting() || !autoStart); }, kFrames));
    runUntil([&] { return menu()->isStarting(); }, kFrames);
    EXPECT_EQ(menu()->isStarting(), autoStart) << (autoStart ? "play" : "the menu command");
    session.reset();
  }
}

// The summary's song is the key analyze and inspect print: a dot in the name
// is not a second extension, and a song that failed still names its file.
TEST_F(Session, TheSummaryNamesTheSongByItsKeyWithADotInItAndWhenItFailed) {
  const fs::path dotted = scratch.path() / "Mr. Blue.wav";
  fs::copy_file(testSong(), dotted);
  play([&](beatclimb::PlayOptions& o) { o.songs = {dotted.string()}; });
  ASSERT_TRUE(runUntil([&] { return inGameScene(); }));
  EXPECT_EQ(session->observer().summary().song, "MR. BLUE");
  session.reset();

  const fs::path broken = scratch.path() / "Dr. Broken.wav";
  std::ofstream(broken) << "not a song";
  play([&](beatclimb::PlayOptions& o) { o.songs = {broken.string()}; });
  ASSERT_TRUE(runToEnd());
  ASSERT_TRUE(session->observer().backAtMenu());
  EXPECT_EQ(session->observer().summary().song, "DR. BROKEN");
}

// A picture asked for and never taken fails the run and says why, each one
// on its own line; the pictures taken are not mentioned.
TEST_F(Session, AScreenshotWhoseTimeNeverCameFailsTheRun) {
  const std::string taken = (scratch.path() / "at1.png").string();
  const struct {
    int frames;
    const char* ended;
  } cases[] = {
      {10, "screenshot at 100 s not taken: the run ended before the song began\n"},
      {600, "screenshot at 100 s not taken: the run ended at "},
  };
  for (const auto& c : cases) {
    const Outcome r = runWhole([&](beatclimb::PlayOptions& o) {
      o.frames = c.frames;
      o.screenshots = {{1, taken}, {100, (scratch.path() / "at100.png").string()}, {100.5f, "later.png"}};
    });
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(has(r.err, std::string("beatclimb: ") + c.ended)) << r.err;
    EXPECT_TRUE(has(r.err, "beatclimb: screenshot at 100.5 s not taken: ")) << r.err;
    EXPECT_EQ(has(r.err, "screenshot at 1 s"), c.frames == 10) << r.err;
  }
  EXPECT_TRUE(fs::is_regular_file(taken));
}

// A run that stands on its tutorial forever is stopped, with what held it:
// not counted as going on past the song's end.
TEST_F(Session, ARunThatStopsMovingIsEndedWithWhatHeldIt) {
  const FirstGame first;
  beatclimb::PlaySessionDef def = smallWindow();
  def.stuckAfterSeconds = 2;
  const Outcome r = runWhole([](beatclimb::PlayOptions&) {}, def);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.err,
                  "beatclimb: the run stopped moving: paused on the tutorial (the music clock stood at 0 s for 2 s)\n"))
      << r.err;
  EXPECT_FALSE(has(r.err, "past the song's end")) << r.err;
}

// `loadMs` never holds a window's wait for its pace: between the frame that
// builds the loading screen and the one its start runs in (where a cached
// level is ready), the test waits as a window would, far longer than a load
// takes, and reports it as the session does.
TEST_F(Session, TheLoadTimeLeavesOutTheWindowsPace) {
  play();
  ASSERT_TRUE(runUntil([&] { return inGameScene(); }));
  session.reset();
  play();
  ASSERT_TRUE(runUntil([&] { return scene() == 1; }));
  const auto before = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(kWait);
  session->observer().paced(std::chrono::steady_clock::now() - before);
  ASSERT_TRUE(runUntil([&] { return inGameScene() && session->observer().summary().loadMs; }));
  const beatclimb::RunSummary summary = session->observer().summary();
  EXPECT_TRUE(summary.cached);
  const double waitMs = std::chrono::duration<double, std::milli>(kWait).count();
  EXPECT_LT(*summary.loadMs, waitMs);
}

}  // namespace
}  // namespace game_run_test
