#pragma once

// Whole games, headless on the simulated clock, in this process: the three
// scenes as the executable runs them, driven frame by frame, with a fresh
// data folder per test. A small window keeps a frame cheap. The frames are
// the game's own 60 a second: at fewer, the countdowns' 0.02 s waits would
// take a frame each and run late.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/PlaySession.h"
#include "platform/host/GameHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "player/PlayerController.h"
#include "run/LevelMenuHandler.h"
#include "storage/FileHandler.h"
#include "support/TempDir.h"
#include "synth/SynthCommand.h"

namespace game_run_test {

inline constexpr double kFrame = 1.0 / 60;  // seconds per headless frame
inline constexpr float kSongSeconds = 24;   // the test song: beats, a quiet break, a fast roll

// One synthesised song for the whole test program, written once.
inline const std::string& testSong() {
  static testing_support::TempDir dir;
  static const std::string path = [] {
    const std::string p = (dir.path() / "Test Climb.wav").string();
    std::string error;
    if (!beatclimb::synth::writeSynthSong(p, kSongSeconds, 1, &error)) ADD_FAILURE() << error;
    return p;
  }();
  return path;
}

// A scene change seen by the test: which scene, at which engine time.
struct SceneVisit {
  int scene;
  double time;
};

class GameRun : public ::testing::Test {
 protected:
  // A headless session of the test song; more options through `edit`.
  beatclimb::PlaySession& play(const std::function<void(beatclimb::PlayOptions&)>& edit = {},
                               beatclimb::PlaySessionDef def = smallWindow()) {
    beatclimb::PlayOptions options;
    options.headless = true;
    options.songs = {testSong()};
    if (edit) edit(options);
    // A returning player, with nothing in the bank: the main menu's first
    // start (its starting balances and the tutorial) is a test of its own.
    if (!std::filesystem::exists(beatclimb::FileHandler::profilePath())) {
      EXPECT_TRUE(beatclimb::FileHandler::saveUserData(beatclimb::UserData(0, 0)));
    }
    visits.clear();
    // The last session goes first: its teardown resets the references the
    // game shares, which a new session has already set up.
    session.reset();
    session = std::make_unique<beatclimb::PlaySession>(options, std::move(def));
    std::string error;
    EXPECT_TRUE(session->start(&error)) << error;
    return *session;
  }
  static beatclimb::PlaySessionDef smallWindow() {
    beatclimb::PlaySessionDef def;
    def.windowWidth = 180;
    def.windowHeight = 320;
    def.headlessFrameSeconds = kFrame;
    return def;
  }

  int scene() const { return session->host().engine().scenes().activeSceneIndex(); }
  double now() const { return session->host().engine().time().time(); }

  // One frame, with the hazards held off when `ward` is set (the test is
  // about the run's flow, not about playing well): the hazard below is moved
  // far down before every frame, so its pull-up keeps it at its greatest
  // distance, and the death cubes' layers stop meeting the character.
  void step() {
    if (ward) holdHazardsOff();
    session->step();
    if (visits.empty() || visits.back().scene != scene()) visits.push_back({scene(), now()});
    if (watch) watch();
  }
  // Steps until done(); false when the frames ran out first. The session's
  // own end (the end of a headless run) does not stop it: a test may go on
  // to leave the end screen.
  bool runUntil(const std::function<bool()>& done, int maxFrames = 6000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }
  // Until the session would stop on its own (the end of the headless run).
  bool runToEnd(int maxFrames = 6000) {
    return runUntil([this] { return session->finished(); }, maxFrames);
  }
  void runFor(double seconds) {
    const double until = now() + seconds;
    runUntil([&] { return now() >= until; });
  }

  beatclimb::LevelMenuHandler* run() const { return session->observer().runController(); }
  beatclimb::PlayerController* character() const { return session->observer().character(); }
  bool inGameScene() const { return scene() == 2 && run() && character(); }

  // Presses and lets go of a button of the current screen, as a player's
  // click: the UI routes it in the next frames.
  void click(const std::string& buttonName);

  testing_support::ScopedDataPath data;
  std::unique_ptr<beatclimb::PlaySession> session;
  std::vector<SceneVisit> visits;
  bool ward = true;
  std::function<void()> watch;  // runs after every frame

 private:
  void holdHazardsOff();
};

}  // namespace game_run_test
