#include "pipeline/LoadingScreen.h"

#include "run/Fader.h"
#include "visuals/AudioPeer.h"

namespace beatclimb {

LoadingScreen::LoadingScreen() : preprocessing(scheduler()) {}

LoadingScreen::~LoadingScreen() = default;

void LoadingScreen::ProcessLevel() {
  // not built yet
}

void LoadingScreen::generateLevel() {
  // not built yet
}

void LoadingScreen::setLevel(Level& /*level*/) {
  // not built yet
}

void LoadingScreen::loadGame() {
  // not built yet
}

void LoadingScreen::start() {
  // not built yet
}

void LoadingScreen::update() {
  // not built yet
}

void LoadingScreen::onDestroy() {
  // not built yet
}

}  // namespace beatclimb
