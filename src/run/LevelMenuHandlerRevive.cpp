// The revive menu and the end screen of the run controller.
#include "run/LevelMenuHandler.h"

namespace beatclimb {

void LevelMenuHandler::showReviveMenu() {
  // not built yet
}

void LevelMenuHandler::CallRevive(bool /*isAd*/) {
  // not built yet
}

void LevelMenuHandler::RevivePlayer() {
  // not built yet
}

void LevelMenuHandler::AdSkipped() {
  // not built yet
}

void LevelMenuHandler::AdFailed() {
  // not built yet
}

void LevelMenuHandler::DoubleIncomeOnAdWatch() {
  // not built yet
}

void LevelMenuHandler::showEndGameMenu() {
  // not built yet
}

void LevelMenuHandler::saveScore(int /*score*/) {
  // not built yet
}

platform::Routine LevelMenuHandler::countdown(float /*time*/, bool /*exitable*/,
                                              platform::Handle<platform::Text> /*text*/,
                                              std::function<void()> /*call*/) {
  // not built yet
  co_return;
}

platform::Routine LevelMenuHandler::countScore(float /*value*/, float /*maxValue*/,
                                               platform::Handle<platform::Slider> /*slider*/,
                                               platform::Handle<platform::Text> /*sliderText*/,
                                               platform::Handle<platform::Text> /*targetText*/,
                                               float /*scoreMultiplier*/, float /*seconds*/, int /*maxIterations*/,
                                               float /*executionWaitTime*/, std::string /*afterNumText*/,
                                               std::function<void()> /*call*/) {
  // not built yet
  co_return;
}

}  // namespace beatclimb
