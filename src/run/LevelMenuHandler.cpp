#include "run/LevelMenuHandler.h"

namespace beatclimb {

void LevelMenuHandler::PauseGame() {
  // not built yet
}

void LevelMenuHandler::ResumeGame() {
  // not built yet
}

void LevelMenuHandler::ShowPauseMenu(bool /*show*/) {
  // not built yet
}

void LevelMenuHandler::ShowTutorialMenu() {
  // not built yet
}

void LevelMenuHandler::HideTutorialMenu() {
  // not built yet
}

void LevelMenuHandler::RetryGame() {
  // not built yet
}

void LevelMenuHandler::BackToMenu() {
  // not built yet
}

void LevelMenuHandler::loadScene(int /*index*/) {
  // not built yet
}

void LevelMenuHandler::setFader() {
  // not built yet
}

void LevelMenuHandler::start() {
  // not built yet
}

void LevelMenuHandler::update() {
  // not built yet
}

void LevelMenuHandler::onApplicationFocus(bool /*focused*/) {
  // not built yet
}

void LevelMenuHandler::onDestroy() {
  // not built yet
}

}  // namespace beatclimb
