// `--screenshot SECONDS=FILE`: the PNG of the game's frame at a song time,
// read back and checked against the world of that frame: the walls, the
// character and a ledge are drawn where they stand, in their colours.
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "pipeline/References.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFile.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/game/GameWorldData.h"

namespace game_run_test {
namespace {

using beatclimb::References;
using platform::Color;
using platform::GameObject;
using platform::Vector3;

constexpr float kShotAt = 4;  // song seconds
constexpr int kWidth = 270;   // pixels: half the game's window
constexpr int kHeight = 480;
constexpr int kTolerance = 6;  // per 8-bit channel

struct Pixel {
  int r;
  int g;
  int b;
};

class Picture {
 public:
  explicit Picture(const std::string& path) : image_(platform::loadPng(path)) {}
  bool loaded() const { return image_.has_value(); }
  int width() const { return image_->width; }
  int height() const { return image_->height; }
  // A screen point (origin bottom-left, as the camera's) to the pixel there.
  Pixel at(Vector3 screen) const {
    const int x = static_cast<int>(screen.x);
    const int y = image_->height - 1 - static_cast<int>(screen.y);
    const std::uint8_t* p = image_->at(x, y);
    return {p[0], p[1], p[2]};
  }

 private:
  std::optional<platform::Image> image_;
};

bool looksLike(Pixel p, Color c) {
  return std::abs(p.r - Color::toByte(c.r)) <= kTolerance && std::abs(p.g - Color::toByte(c.g)) <= kTolerance &&
         std::abs(p.b - Color::toByte(c.b)) <= kTolerance;
}

// Where things stood when the picture was taken.
struct Scene {
  const platform::Camera* camera = nullptr;
  Vector3 character;
  Color characterColor;
  std::optional<Vector3> ledge;  // an inner tile of an obstacle in view
};

TEST_F(GameRun, AScreenshotShowsTheWallsTheCharacterAndALedgeWhereTheyAre) {
  testing_support::TempDir scratch;
  const std::string shot = (scratch.path() / "game.png").string();
  beatclimb::PlaySessionDef def = smallWindow();
  def.windowWidth = kWidth;
  def.windowHeight = kHeight;
  play([&](beatclimb::PlayOptions& o) { o.screenshots = {{kShotAt, shot}}; }, def);

  // The session writes the picture after the frame that reaches the time;
  // this looks at the same frame, right after it.
  std::optional<Scene> seen;
  std::vector<Vector3> wallPoints;
  watch = [&] {
    if (seen || !inGameScene() || References::currentSongTime < kShotAt) return;
    Scene s;
    s.camera = platform::Camera::main();
    s.character = character()->transform().position();
    s.characterColor = character()->playerRenderer->color();
    const float top = s.camera->transform().position().y + s.camera->orthographicSize();
    const float bottom = s.camera->transform().position().y - s.camera->orthographicSize();
    const GameObject* level = GameObject::find("Level");
    for (std::size_t i = 0; level && i < level->childCount(); ++i) {
      const GameObject& piece = level->child(i);
      const Vector3 p = piece.transform().position();
      if (piece.activeSelf() && piece.name() == "ObstacleTile" && p.y < top - 1 && p.y > bottom + 1) s.ledge = p;
    }
    // Points on the walls' middles, clear of the obstacles' caps inside them.
    for (float y = bottom + 1; y < top - 1; y += 1.5f) {
      bool clear = true;
      for (std::size_t i = 0; level && i < level->childCount(); ++i) {
        const GameObject& piece = level->child(i);
        if (piece.activeSelf() && piece.compareTag("Empty Wall") && std::abs(piece.transform().position().y - y) < 1)
          clear = false;
      }
      if (clear) wallPoints.push_back({0, y, 0});
    }
    seen = s;
  };
  ASSERT_TRUE(runUntil([&] { return seen.has_value(); }));
  ASSERT_TRUE(session->screenshotErrors().empty()) << session->screenshotErrors().front();

  const Picture picture(shot);
  ASSERT_TRUE(picture.loaded());
  EXPECT_EQ(picture.width(), kWidth);
  EXPECT_EQ(picture.height(), kHeight);
  const platform::Camera& camera = *seen->camera;
  using namespace beatclimb::game;

  ASSERT_GE(wallPoints.size(), 4u);
  int wallPixels = 0;
  for (const Vector3& p : wallPoints) {
    for (float side : {-1.0f, 1.0f}) {
      if (looksLike(picture.at(camera.worldToScreenPoint({side * kWallOffset, p.y, 0})), kWallColor)) ++wallPixels;
    }
  }
  // A few points may lie under the character's dust or a burst.
  EXPECT_GE(wallPixels, static_cast<int>(2 * wallPoints.size()) - 2) << "the walls at x = -4 and +4";

  // The character's body below its eyes, in the theme's colour.
  const Vector3 body{seen->character.x, seen->character.y - kBaseScale / 4, 0};
  EXPECT_TRUE(looksLike(picture.at(camera.worldToScreenPoint(body)), seen->characterColor)) << "the character";

  ASSERT_TRUE(seen->ledge) << "the level puts a ledge in view at " << kShotAt << " s";
  EXPECT_TRUE(looksLike(picture.at(camera.worldToScreenPoint(*seen->ledge)), kTileColor)) << "the ledge";
}

}  // namespace
}  // namespace game_run_test
