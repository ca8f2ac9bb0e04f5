// The examples of src/platform/README.md, as they stand there, compiled and
// run. The last test checks that every code block of the README is here line
// for line, so the README cannot change an example without this file.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Routine.h"
#include "platform/host/GameHost.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplay.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/World.h"
#include "platform/sound/AudioOutput.h"
#include "platform/ui/Canvas.h"
#include "support/TempDir.h"

namespace {

// What the examples take for granted: the game's classes, cut down to the
// members the examples use.
class PointCollision : public platform::Behaviour {
 public:
  void onTriggerEnter(platform::Collider&) override;

 private:
  platform::Routine respawn();
};

class LevelBuilder : public platform::Behaviour {
 public:
  platform::ObjectRef cubeTemplate;
};

// README, "A behaviour":
class DeathCubeManipulator : public platform::Behaviour {
 public:
  float minSize = 0.5f;                        // scene data, set by the builder
  platform::Handle<platform::SpriteRenderer> renderer;   // a handle, not a pointer

 protected:
  void awake() override { destructer_ = platform::GameObject::find("Destructer"); }
  void onEnable() override { working_ = true; }
  void fixedUpdate() override {
    transform().setLocalScale({minSize, 1, 0});
  }

 private:
  platform::ObjectRef destructer_;
  bool working_ = true;
};

// README, "A routine":
platform::Routine PointCollision::respawn() {
  co_await platform::waitSeconds(2);
  gameObject().setActive(false);
}

void PointCollision::onTriggerEnter(platform::Collider&) {
  startRoutine(respawn());   // returns a RoutineId for stopRoutine(id)
}

// README, "A scene and a template":
void buildGame(platform::Scene& scene) {
  platform::GameObject& cube = scene.createTemplate("DeathCube");
  cube.setTag("DeathCube");
  auto& sprite = cube.createChild("Sprite").addComponent<platform::SpriteRenderer>();
  cube.addComponent<DeathCubeManipulator>().renderer = sprite;

  platform::GameObject& builder = scene.createObject("LevelBuilder");
  builder.addComponent<LevelBuilder>().cubeTemplate = cube;
}

// README, the canvas among the sprites, as the menu scene's builder.
void buildMenu(platform::Scene& scene) {
  auto& menu = scene.createObject("MenuCanvas").addComponent<platform::Canvas>();
  menu.setRenderMode(platform::CanvasRenderMode::AmongSprites);
  menu.setSortingOrder(0);   // "Default" layer; stars at -3 and -1 behind, 1 in front
}

// README, "The whole runtime in one object":
int runMenu(platform::AudioSource& musicSource) {
  platform::GameHost host({.headless = true, .maxFrames = 120, .screenshotPath = "last.png"});
  host.engine().scenes().registerScene(0, buildMenu);
  host.engine().scenes().loadSceneNow(0);
  host.audio().attach(musicSource);   // the sound output mixes attached sources
  return host.run();                  // until the window closes or 120 frames
}

// README, recording and replaying input:
void startRecording(platform::InputSystem& input) {
  std::string error;
  auto recorder = platform::InputRecorder::open("run.input", &error);   // --record-input
  if (recorder) input.setRecorder(std::move(recorder));
  else std::fprintf(stderr, "%s\n", error.c_str());
}

void startReplay(platform::InputSystem& input) {
  std::string error;
  auto replay = platform::InputReplay::load("run.input", &error);       // --replay-input
  if (replay) input.setReplay(std::move(replay));
  else std::fprintf(stderr, "%s\n", error.c_str());   // "input: run.input: line 7: ..."
}

// The README's loadScene from a behaviour.
class GameLoader : public platform::Behaviour {
 protected:
  void start() override { scenes().loadScene(2); }
};

// The examples name their files relative to the working directory
// ("last.png", "run.input"): each test runs in a fresh one.
class ReadmeExamples : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::current_path(dir_.path()); }
  void TearDown() override { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_ = std::filesystem::current_path();
  testing_support::TempDir dir_;
};

std::vector<std::string> trimmedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const auto first = line.find_first_not_of(" \t");
    const auto last = line.find_last_not_of(" \t\r");
    lines.push_back(first == std::string::npos ? "" : line.substr(first, last - first + 1));
  }
  return lines;
}

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST_F(ReadmeExamples, TheHostRunsTheMenuForItsFramesWithItsMusicAndWritesTheLastFrame) {
  platform::AudioSource musicSource;
  musicSource.setClip(std::make_shared<platform::AudioClip>("song", 1, 44100, std::vector<float>(3 * 44100, 0.25f)));
  musicSource.play();

  EXPECT_EQ(runMenu(musicSource), 0);
  EXPECT_TRUE(std::filesystem::exists("last.png"));
  // 120 headless frames of 1/60 s; the null output consumes the music in step.
  EXPECT_NEAR(musicSource.time(), 2.0, 0.02);
}

TEST_F(ReadmeExamples, TheSceneRunsHeadlessAndItsTemplateCopiesWithItsOwnSprite) {
  platform::HeadlessRunner run(0.02);   // simulated clock, 0.02 s frames
  run.registerScene(2, buildGame);
  run.loadScene(2);                     // at once
  run.run(100);                         // 100 frames, 2 s of game
  EXPECT_NEAR(run.engine().time().time(), 2.0, 1e-9);

  platform::GameObject* builder = platform::GameObject::find("LevelBuilder");
  ASSERT_NE(builder, nullptr);
  platform::GameObject* cube = builder->getComponent<LevelBuilder>()->cubeTemplate.get();
  ASSERT_NE(cube, nullptr);
  EXPECT_TRUE(cube->isTemplate());
  EXPECT_EQ(platform::GameObject::findWithTag("DeathCube"), nullptr) << "templates are never found";
  EXPECT_EQ(cube->transform().localScale(), platform::Vector3(1, 1, 1)) << "templates get no callbacks";

  platform::GameObject& copy = run.world().instantiate(*cube);
  run.run(1);
  EXPECT_EQ(platform::GameObject::findWithTag("DeathCube"), &copy);
  EXPECT_EQ(copy.getComponent<DeathCubeManipulator>()->renderer.get(),
            copy.child(0).getComponent<platform::SpriteRenderer>())
      << "the copy's handle points at the copy's sprite";
  EXPECT_EQ(copy.transform().localScale(), platform::Vector3(0.5f, 1, 0)) << "its fixedUpdate ran";
}

TEST_F(ReadmeExamples, ABehaviourLoadsTheRegisteredScene) {
  platform::HeadlessRunner run(0.02);
  platform::Engine& engine = run.engine();
  engine.scenes().registerScene(2, buildGame);
  run.registerScene(1, [](platform::Scene& scene) { scene.createObject("Loader").addComponent<GameLoader>(); });
  run.loadScene(1);

  run.run(1);
  EXPECT_NE(platform::GameObject::find("LevelBuilder"), nullptr);
  EXPECT_EQ(platform::GameObject::find("Loader"), nullptr);
}

TEST_F(ReadmeExamples, APointTurnsOffTwoSecondsAfterSomethingEntersIt) {
  platform::HeadlessRunner run(0.02);
  run.engine().addSubsystem<platform::PhysicsWorld2D>();
  platform::GameObject& point = run.world().createObject("Point");
  point.addComponent<platform::BoxCollider2D>(platform::Vector2{1, 1}).setTrigger(true);
  point.addComponent<PointCollision>();
  platform::GameObject& player = run.world().createObject("Player");
  player.addComponent<platform::BoxCollider2D>(platform::Vector2{1, 1});
  player.addComponent<platform::Rigidbody2D>().setGravityScale(0);

  run.run(1);  // the first fixed step finds the overlap
  run.runFor(1.9);
  EXPECT_TRUE(point.activeSelf());
  run.runFor(0.2);
  EXPECT_FALSE(point.activeSelf());
}

TEST_F(ReadmeExamples, ARecordedPressComesBackInTheReplay) {
  {
    platform::HeadlessRunner run;
    auto& input = run.engine().addSubsystem<platform::InputSystem>(run.engine());
    startRecording(input);
    input.injectMouse(platform::MouseAction::Press, {270, 480.5f});
    run.run(2);
  }
  platform::HeadlessRunner run;
  auto& input = run.engine().addSubsystem<platform::InputSystem>(run.engine());
  startReplay(input);
  ASSERT_NE(input.replay(), nullptr);
  run.run(1);
  EXPECT_TRUE(input.state().mouseButtonDown());
  EXPECT_EQ(input.state().mousePosition(), platform::Vector2(270, 480.5f));
}

TEST(ReadmeExamplesText, EveryCodeBlockOfTheReadmeIsInThisFile) {
  const std::vector<std::string> readme = trimmedLines(fileText(BEATCLIMB_SOURCE_DIR "/src/platform/README.md"));
  const std::vector<std::string> here =
      trimmedLines(fileText(BEATCLIMB_SOURCE_DIR "/tests/platform/ReadmeExamplesTest.cpp"));
  ASSERT_FALSE(here.empty());
  int blocks = 0;
  for (std::size_t i = 0; i < readme.size(); ++i) {
    if (readme[i] != "```cpp") continue;
    std::vector<std::string> block;
    for (++i; i < readme.size() && readme[i] != "```"; ++i) block.push_back(readme[i]);
    ++blocks;
    bool found = false;
    for (std::size_t at = 0; !found && at + block.size() <= here.size(); ++at)
      found = std::equal(block.begin(), block.end(), here.begin() + static_cast<std::ptrdiff_t>(at));
    EXPECT_TRUE(found) << "README example not in this file, line for line:\n" << block.front();
  }
  EXPECT_GT(blocks, 0) << "no ```cpp block found: did the README's fences change?";
}
