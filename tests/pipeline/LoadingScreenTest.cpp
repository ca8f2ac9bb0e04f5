#include "pipeline/LoadingScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "levelgen/Level.h"
#include "pipeline/MusicHandler.h"
#include "pipeline/References.h"
#include "pipeline/SongPreparation.h"
#include "pipeline/support/SharedSongState.h"
#include "pipeline/support/TestAudio.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/World.h"
#include "platform/sound/AudioSourceComponent.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "run/Fader.h"
#include "run/PopupMessenger.h"
#include "storage/FileHandler.h"
#include "storage/LevelData.h"
#include "storage/SongCacheWriter.h"
#include "storage/support/RecordText.h"
#include "support/TempDir.h"
#include "visuals/AudioPeer.h"

namespace beatclimb {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 22050;  // Hz
constexpr int kMenuScene = 0;
constexpr int kLoadingScene = 1;
constexpr int kGameScene = 2;

std::string readAll(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A level as its record's listing shows it: every member, floats in a
// form that reads back exactly, so the listings of two levels are equal
// only when the levels are.
std::string listing(const Level& level) { return testing_support::RecordText::of(LevelData(level)); }

// Frame by frame, byte by byte: what the band levels index.
bool sameFrameBytes(const SpectrumList& a, const SpectrumList& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto x = a[i].bytes();
    const auto y = b[i].bytes();
    if (x.size() != y.size() || !std::equal(x.begin(), x.end(), y.begin())) return false;
  }
  return true;
}

std::shared_ptr<const platform::AnimatorController> triggers() {
  auto c = std::make_shared<platform::AnimatorController>();
  c->parameters = {platform::AnimatorParameter::trigger("Fade"), platform::AnimatorParameter::trigger("Show")};
  return c;
}

// What one visit of the loading scene showed, frame by frame.
struct Visit {
  int endedIn = -1;            // the scene that followed
  bool barShown = false;       // the progress bar was ever visible
  bool barRoseSteadily = true;
  float lastProgress = 0;
  std::string title;           // as last shown
  bool titleShown = false;
  double levelToNextScene = 0;  // seconds from the Level's arrival to the next scene
  std::string popup;            // the popup's last message
  platform::Color popupColor;
};

// The loading scene as the game builds it, between a menu and a game scene
// that hold nothing; the music player object is made once and kept.
class LoadingScreenTest : public ::testing::Test {
 protected:
  LoadingScreenTest() {
    run.registerScene(kMenuScene, [](platform::Scene&) {});
    run.registerScene(kGameScene, [](platform::Scene&) {});
    run.registerScene(kLoadingScene, [this](platform::Scene& s) { buildLoading(s); });
    run.loadScene(kMenuScene);
    platform::GameObject& musicPlayer = run.world().createObject("MusicPlayer");
    musicPlayer.setTag("MusicPlayer");
    music = &musicPlayer.addComponent<platform::AudioSourceComponent>();
    peer = &musicPlayer.addComponent<AudioPeer>();
    run.world().dontDestroyOnLoad(musicPlayer);
    References::src = music;
  }
  ~LoadingScreenTest() override { References::messenger.reset(); }

  std::string writeSong(const std::string& name, float seconds) {
    const fs::path path = songs.path() / name;
    testing_support::writeWav(path, 2, kRate, testing_support::synthSong(seconds, kRate, 2));
    return path.string();
  }

  void buildLoading(platform::Scene& s) {
    using namespace platform;
    GameObject& fadeObject = s.createObject("Fader");
    auto& fader = fadeObject.addComponent<Fader>();
    fader.fader = {&fadeObject.addComponent<Animator>(triggers())};

    GameObject& panel = s.createObject("Popup");
    popupImage = &panel.addComponent<UiImage>();
    popupText = &panel.createChild("Message").addComponent<Text>();
    panel.addComponent<Animator>(triggers());
    s.createObject("Messenger").addComponent<PopupMessenger>().popupMessageObject = &panel;

    GameObject& bar = s.createObject("ProgressBar");
    bar.addComponent<Slider>();
    bar.setActive(false);
    auto& title = s.createObject("Title").addComponent<Text>();

    auto& loading = s.createObject("Loading").addComponent<LoadingScreen>();
    loading.sliderObject = &bar;
    loading.text = &title;
    loading.fader = &fader;
    screen = &loading;
  }

  // Plays the loading scene for the song (none: no song chosen) until it
  // hands over to another scene; the decode runs on worker threads, so
  // frames are paced lightly.
  Visit visit(const std::string& path) {
    References::songs.clear();
    if (!path.empty()) References::songs.push_back(path);
    References::songIndex = 0;
    run.engine().scenes().loadScene(kLoadingScene);
    run.run(1);
    Visit v;
    const platform::ObjectRef bar = screen->sliderObject;
    const platform::Handle<platform::Slider> slider = bar->getComponent<platform::Slider>();
    const platform::Handle<platform::Text> title = screen->text;
    std::optional<double> levelSeen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (run.engine().scenes().activeSceneIndex() == kLoadingScene) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the loading screen never left";
        return v;
      }
      if (popupText) v.popup = popupText->text();
      if (popupImage) v.popupColor = popupImage->color();
      run.run(1);
      if (!slider) continue;
      if (bar->activeSelf()) v.barShown = true;
      if (slider->value() < v.lastProgress) v.barRoseSteadily = false;
      v.lastProgress = slider->value();
      v.title = title->text();
      v.titleShown = title->gameObject().activeSelf();
      if (!levelSeen && levelCount() > 0) levelSeen = run.engine().time().frameTime();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    v.endedIn = run.engine().scenes().activeSceneIndex();
    if (levelSeen) v.levelToNextScene = run.engine().time().frameTime() - *levelSeen;
    return v;
  }

  int levelCount() const { return static_cast<int>(music->gameObject().getComponents<Level>().size()); }
  // What the run controller does when the game scene is left.
  void leaveGame() {
    if (Level* level = music->gameObject().getComponent<Level>()) level->destroy();
    run.run(1);
  }
  fs::path songFolder(const std::string& key) const { return data.path() / "songs" / key; }

  testing_support::SharedSongState state;
  testing_support::ScopedDataPath data;
  testing_support::TempDir songs;
  platform::HeadlessRunner run{0.02};
  platform::AudioSourceComponent* music = nullptr;
  AudioPeer* peer = nullptr;
  LoadingScreen* screen = nullptr;
  platform::Handle<platform::Text> popupText;
  platform::Handle<platform::UiImage> popupImage;
};

TEST_F(LoadingScreenTest, AFirstPlayAnalysesCachesAndOpensTheGame) {
  const std::string path = writeSong("First Song.wav", 6);
  const Visit v = visit(path);
  EXPECT_EQ(v.endedIn, kGameScene);
  EXPECT_TRUE(v.barShown);
  EXPECT_TRUE(v.barRoseSteadily);
  EXPECT_FLOAT_EQ(v.lastProgress, 1.0f);
  EXPECT_TRUE(v.titleShown);
  EXPECT_EQ(v.title, "First Song");
  EXPECT_NEAR(v.levelToNextScene, 3.0, 0.05) << "the fader's delay";

  ASSERT_EQ(levelCount(), 1);
  const Level& level = *music->gameObject().getComponent<Level>();
  EXPECT_GT(level.levelSize, 0);
  EXPECT_FALSE(level.spectralFluxSamples.empty());
  const fs::path folder = songFolder("FIRST SONG");
  for (const char* file : {"level_data.vqx", "level_version.vqx", "spectrum_data.vqx"}) {
    EXPECT_TRUE(fs::exists(folder / file)) << file;
  }
  EXPECT_EQ(FileHandler::GetLevelVersion(path), 200.0f);
  // The band levels read the spectrum back after it was written, not before.
  ASSERT_TRUE(peer->data.has_value());
  EXPECT_EQ(peer->data->size(), AudioPreprocessing::scaledFFTSpec.size());

  // `analyze` goes the same road and must make the same files.
  const std::string level_data = readAll(folder / "level_data.vqx");
  const std::string spectrum = readAll(folder / "spectrum_data.vqx");
  testing_support::ScopedDataPath elsewhere;
  platform::AudioSource plain;
  References::src = &plain;
  platform::RoutineScheduler scheduler;
  SongPreparation preparation(scheduler);
  preparation.start(path);
  ASSERT_TRUE(preparation.runToEnd());
  EXPECT_TRUE(readAll(elsewhere.path() / "songs" / "FIRST SONG" / "level_data.vqx") == level_data);
  EXPECT_TRUE(readAll(elsewhere.path() / "songs" / "FIRST SONG" / "spectrum_data.vqx") == spectrum);
}

TEST_F(LoadingScreenTest, ASecondPlayTakesTheCacheAndLeavesTheSpectrumFileAlone) {
  const std::string path = writeSong("Again.wav", 6);
  ASSERT_EQ(visit(path).endedIn, kGameScene);
  const int size = music->gameObject().getComponent<Level>()->levelSize;
  leaveGame();
  const fs::path spectrum = songFolder("AGAIN") / "spectrum_data.vqx";
  const auto written = fs::last_write_time(spectrum);
  const std::string bytes = readAll(spectrum);

  const Visit again = visit(path);
  EXPECT_EQ(again.endedIn, kGameScene);
  EXPECT_FALSE(again.barShown);
  EXPECT_EQ(again.title, "Again");
  ASSERT_EQ(levelCount(), 1);
  EXPECT_EQ(music->gameObject().getComponent<Level>()->levelSize, size);
  EXPECT_EQ(fs::last_write_time(spectrum), written);
  EXPECT_TRUE(readAll(spectrum) == bytes);
}

// The player's course and its pulses must not change once the song is
// cached: what a later visit hands the game (the Level on the music player,
// the frames the band levels index) is, bit for bit, what the analysis of
// the first visit made.
TEST_F(LoadingScreenTest, ACachedSongIsTheCourseAndSpectrumTheAnalysisMade) {
  const std::string path = writeSong("Same Course.wav", 40);
  ASSERT_EQ(visit(path).endedIn, kGameScene);
  const Level analysed = *music->gameObject().getComponent<Level>();
  const SpectrumList analysedFrames = AudioPreprocessing::scaledFFTSpec;
  // 40 s of the test song give every kind of piece a course has.
  std::size_t pads = 0, deathCubes = 0, gems = 0, levitating = 0;
  for (const SubLevel& sub : analysed.subLevels) {
    pads += sub.loadablePads.size();
    gems += sub.loadableScores.size();
    for (const Obstacle& o : sub.loadableObstacles) deathCubes += o.deadly ? 1 : 0;
  }
  for (const SpectralFluxInfo& f : analysed.spectralFluxSamples) levitating += f.isLevitationTime ? 1 : 0;
  ASSERT_GT(pads, 0u);
  ASSERT_GT(deathCubes, 0u);
  ASSERT_GT(gems, 0u);
  ASSERT_GT(levitating, 0u);
  ASSERT_TRUE(peer->data.has_value());
  EXPECT_TRUE(sameFrameBytes(*peer->data, analysedFrames)) << "the first visit's band levels";
  leaveGame();

  const Visit again = visit(path);
  ASSERT_EQ(again.endedIn, kGameScene);
  ASSERT_FALSE(again.barShown) << "the second visit analysed again";
  const Level* cached = music->gameObject().getComponent<Level>();
  ASSERT_NE(cached, nullptr);
  EXPECT_EQ(listing(*cached), listing(analysed));
  ASSERT_TRUE(peer->data.has_value());
  EXPECT_TRUE(sameFrameBytes(*peer->data, analysedFrames)) << "the cached visit's band levels";
}

TEST_F(LoadingScreenTest, ACacheOfAnotherVersionIsMadeAgain) {
  const std::string path = writeSong("Old Cache.wav", 6);
  References::VERSION = 199.0f;
  const Visit old = visit(path);
  References::VERSION = 200.0f;
  ASSERT_EQ(old.endedIn, kGameScene);
  ASSERT_EQ(FileHandler::GetLevelVersion(path), 199.0f);
  leaveGame();

  const Visit v = visit(path);
  EXPECT_EQ(v.endedIn, kGameScene);
  EXPECT_TRUE(v.barShown);
  EXPECT_EQ(FileHandler::GetLevelVersion(path), 200.0f);
  EXPECT_TRUE(FileHandler::songCacheStatus(path, music->clip().get()).usable);
}

TEST_F(LoadingScreenTest, ACacheWithoutItsRecordIsMadeAgain) {
  const std::string path = writeSong("Unvouched.wav", 6);
  ASSERT_EQ(visit(path).endedIn, kGameScene);
  leaveGame();
  ASSERT_TRUE(fs::remove(songFolder("UNVOUCHED") / "cache_record.txt"));

  const Visit v = visit(path);
  EXPECT_EQ(v.endedIn, kGameScene);
  EXPECT_TRUE(v.barShown) << "the version alone does not vouch for the level";
  EXPECT_TRUE(fs::exists(songFolder("UNVOUCHED") / "cache_record.txt"));
}

// Two songs of one key ("Same.wav" from two albums) share a folder. When the
// second one's cache cannot be saved, the folder still holds the first one's
// whole cache: the band levels must not read that song's spectrum back for
// this one, but take the frames this analysis made.
TEST_F(LoadingScreenTest, AFailedSaveLeavesTheBandLevelsOnThisAnalysisNotOnTheFileOnDisk) {
  fs::create_directories(songs.path() / "first album");
  fs::create_directories(songs.path() / "second album");
  const std::string first = writeSong("first album/Same.wav", 6);
  const std::string second = writeSong("second album/Same.wav", 9);
  ASSERT_EQ(visit(first).endedIn, kGameScene);
  leaveGame();
  const std::optional<SpectrumList> firstFrames = FileHandler::getCurrentSpectrumData();
  ASSERT_TRUE(firstFrames);

  SongCacheWriter::seam = [](CacheWriteStep step) { return step == CacheWriteStep::LevelStaged ? ENOSPC : 0; };
  const Visit v = visit(second);
  SongCacheWriter::seam = nullptr;
  ASSERT_EQ(v.endedIn, kGameScene) << "a song that cannot be cached still plays";
  const std::optional<SpectrumList> onDisk = FileHandler::getCurrentSpectrumData();
  ASSERT_TRUE(onDisk);
  ASSERT_TRUE(*onDisk == *firstFrames) << "the first song's cache is still whole on the disk";

  ASSERT_TRUE(peer->data.has_value());
  EXPECT_NE(peer->data->size(), firstFrames->size());
  EXPECT_TRUE(*peer->data == AudioPreprocessing::scaledFFTSpec) << "the band levels read this song's own frames";
}

// Each of these once left the scene waiting for a call that never came.
TEST_F(LoadingScreenTest, ASongThatCannotBePlayedReturnsToTheMenuWithARedPopup) {
  const std::string tooShort = (songs.path() / "Blip.wav").string();
  testing_support::writeWav(tooShort, 2, kRate, std::vector<float>(2 * 500, 0.1f));
  const struct {
    const char* name;
    std::string path;
    const char* says;  // how the popup begins
  } cases[] = {
      {"missing file", (songs.path() / "Gone.wav").string(), "Cannot play Gone: no such file"},
      {"shorter than one frame", tooShort, "Cannot play Blip: song is too short"},
      {"no song chosen", "", "Cannot play the song: no song was chosen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Visit v = visit(c.path);
    EXPECT_EQ(v.endedIn, kMenuScene);
    EXPECT_EQ(v.popup.rfind(c.says, 0), 0u) << v.popup;
    EXPECT_EQ(v.popupColor.r, 1.0f);
    EXPECT_EQ(v.popupColor.g, 0.0f);
    EXPECT_EQ(v.popupColor.b, 0.0f);
    EXPECT_EQ(levelCount(), 0);
  }
}

TEST_F(LoadingScreenTest, TheDecisionIsTakenOncePerVisit) {
  const std::string path = writeSong("Once.wav", 6);
  ASSERT_EQ(visit(path).endedIn, kGameScene);
  leaveGame();

  References::songs = {path};
  run.engine().scenes().loadScene(kLoadingScene);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (levelCount() == 0 && std::chrono::steady_clock::now() < deadline) {
    run.run(1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_EQ(levelCount(), 1);
  MusicHandler::musicLoadedEvent.invoke();  // another load completes during the fade
  run.run(1);
  EXPECT_EQ(levelCount(), 1);
  EXPECT_FALSE(screen->sliderObject->activeSelf());
}

TEST_F(LoadingScreenTest, LeavingRemovesItsListenersFromTheMusicLoader) {
  run.run(1);  // the band levels have started listening
  const std::size_t before = MusicHandler::musicLoadedEvent.size();
  const std::string path = writeSong("Listener.wav", 6);
  ASSERT_EQ(visit(path).endedIn, kGameScene);
  EXPECT_EQ(MusicHandler::musicLoadedEvent.size(), before);

  // A song loaded later (the menu's preview) reaches no destroyed driver.
  leaveGame();
  platform::RoutineScheduler scheduler;
  const platform::RoutineId load = scheduler.start(MusicHandler::loadMusic(path, false, false));
  while (scheduler.isRunning(load)) {
    scheduler.step(scheduler.now() + 0.02);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  run.run(1);
  EXPECT_EQ(levelCount(), 0);
}

}  // namespace
}  // namespace beatclimb
