#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/PlaySession.h"
#include "menu/MenuHandler.h"
#include "menu/PluginWrapper.h"
#include "menu/Settings.h"
#include "pipeline/MusicHandler.h"
#include "pipeline/References.h"
#include "pipeline/support/TestAudio.h"
#include "platform/core/ConfigPath.h"
#include "platform/host/GameHost.h"
#include "platform/input/InputSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollSnapList.h"
#include "support/TempDir.h"

namespace mainmenu_test {

using beatclimb::MenuHandler;
using beatclimb::References;

// Keeps the settings file in a folder of the test's own and puts the
// process's settings back afterwards.
class ScopedConfig {
 public:
  ScopedConfig() : saved_(beatclimb::Settings::current()) { platform::ConfigPath::setConfigPath(dir_.str()); }
  ~ScopedConfig() {
    platform::ConfigPath::resetToDefault();
    beatclimb::Settings::current() = saved_;
  }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  testing_support::TempDir dir_;
  beatclimb::Settings saved_;
};

// The game on its main menu, headless: a temporary data folder, settings
// folder and music folder, which the test fills before start().
class MenuFixture : public ::testing::Test {
 protected:
  static constexpr int kRate = 22050;

  // A short song (a few seconds of the test drum machine) in the music folder.
  std::string addSong(const std::string& relative, float seconds = 3) {
    const std::filesystem::path path = music.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    testing_support::writeWav(path, 1, kRate, testing_support::synthSong(seconds, kRate, 1));
    return path.string();
  }

  void start(beatclimb::PlayOptions options = {}) {
    options.headless = true;
    options.searchMusic = true;
    if (options.musicFolders.empty()) options.musicFolders = {music.str()};
    options.autoStart = false;
    options.drawEveryFrame = drawEveryFrame;
    References::currentSong.clear();  // a new process has heard nothing yet
    beatclimb::MusicHandler::releaseDecodedSong();
    session = std::make_unique<beatclimb::PlaySession>(options);
    std::string error;
    ASSERT_TRUE(session->start(&error)) << error;
    frames(1);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) session->step();
  }
  // Frames until the folder walk is done and every song found is listed.
  void untilListed(int most = 600) {
    for (int i = 0; i < most && !listed(); ++i) frames(1);
    ASSERT_TRUE(listed());
  }
  bool listed();

  MenuHandler* menu() const {
    platform::GameObject* canvas = platform::GameObject::find("MenuCanvas");
    return canvas ? canvas->getComponent<MenuHandler>() : nullptr;
  }
  platform::GameObject& object(const std::string& name) const {
    platform::GameObject* o = platform::GameObject::find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  platform::InputSystem& input() { return session->host().input(); }
  int scene() { return session->host().engine().scenes().activeSceneIndex(); }

  // The screen pixel at the centre of an element.
  static platform::Vector2 centreOf(const platform::GameObject& o) {
    const platform::ScreenRect r = o.getComponent<platform::RectTransform>()->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void clickAt(platform::Vector2 at) {
    input().injectMouse(platform::MouseAction::Move, at);
    input().injectMouse(platform::MouseAction::Press, at);
    frames(1);
    input().injectMouse(platform::MouseAction::Release, at);
    frames(1);
  }
  void click(const std::string& name) { clickAt(centreOf(object(name))); }
  void key(platform::Key k) {
    input().injectKey(k, true);
    frames(1);
    input().injectKey(k, false);
    frames(1);
  }
  void type(const std::string& text) {
    input().injectText(text);
    frames(1);
  }
  // Frames until a page slide (0.3 s) and any snap of the song list have
  // come to rest: few frames, since each one is drawn.
  void settle() {
    frames(20);
    MenuHandler* m = menu();
    platform::ScrollSnapList* list = m ? m->musicList.get() : nullptr;
    for (int i = 0; i < 120 && list && list->isSnapping(); ++i) frames(1);
  }

  std::string shownTitle() {
    MenuHandler* m = menu();
    const auto shown = m ? m->shownSong() : std::nullopt;
    return shown ? beatclimb::MusicHandler::songName(References::songs[*shown]) : std::string();
  }

  bool drawEveryFrame = false;  // for the tests that look at the picture
  testing_support::ScopedDataPath data;
  ScopedConfig config;
  testing_support::TempDir music;
  std::unique_ptr<beatclimb::PlaySession> session;
};

inline bool MenuFixture::listed() {
  MenuHandler* m = menu();
  beatclimb::PluginWrapper* wrapper = m ? m->songLibrary.get() : nullptr;
  const beatclimb::SongLibrary* library = wrapper ? wrapper->library() : nullptr;
  return library && library->complete() && References::songs.size() >= library->size();
}

}  // namespace mainmenu_test
