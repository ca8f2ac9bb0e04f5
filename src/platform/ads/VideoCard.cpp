/*
 * Builds the card's whole object tree once, in the constructor: a canvas root whose children are
 * the backdrop, the title, the progress bar and the skip button. Afterwards the card holds only
 * handles to the root, the skip object and the bar's slider, and every later call checks its
 * handle first, because the world may destroy the objects before the card goes. Progress has no
 * field of its own: it is written into the slider and read back from there.
 */
#include "platform/ads/VideoCard.h"

#include <string>
#include <utility>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace platform {

namespace {

// Layout in canvas units of the 1080 x 1920 reference screen.
constexpr Color kCardColor{0.06f, 0.06f, 0.08f, 1};
constexpr Color kLabelColor{0.92f, 0.92f, 0.95f, 1};
constexpr Color kBarColor{0.25f, 0.25f, 0.28f, 1};
constexpr Color kFillColor{1, 0.78f, 0.2f, 1};
constexpr Color kSkipColor{0.85f, 0.85f, 0.85f, 1};
constexpr Color kSkipLabelColor{0.1f, 0.1f, 0.1f, 1};
constexpr Vector2 kTitlePosition{0, 120};
constexpr Vector2 kTitleSize{900, 120};
constexpr int kTitleFontSize = 72;
constexpr Vector2 kBarPosition{0, -40};
constexpr Vector2 kBarSize{800, 28};
constexpr Vector2 kSkipMargin{40, 40};  // from the top-right corner
constexpr Vector2 kSkipSize{220, 96};
constexpr float kSkipCornerRadius = 20;
constexpr int kSkipFontSize = 48;

RectTransform& stretch(GameObject& object) {
  auto& rect = object.addComponent<RectTransform>();
  rect.setAnchors({0, 0}, {1, 1});
  rect.setSizeDelta({0, 0});
  return rect;
}

// Sets neither anchors nor pivot, so the centring rests on the defaults of RectTransform.
RectTransform& centred(GameObject& object, Vector2 position, Vector2 size) {
  auto& rect = object.addComponent<RectTransform>();
  rect.setAnchoredPosition(position);
  rect.setSizeDelta(size);
  return rect;
}

// Text takes no presses, so one on the word Skip goes to the button's image beneath it.
Text& label(GameObject& object, std::string text, int fontSize, Color color) {
  auto& t = object.addComponent<Text>();
  t.setText(std::move(text));
  t.setFontSize(fontSize);
  t.setColor(color);
  t.setRaycastTarget(false);
  return t;
}

}  // namespace

VideoCard::VideoCard(World& world, std::function<void()> onSkip) {
  GameObject& root = world.createObject(kObjectName);
  world.dontDestroyOnLoad(root);
  root.addComponent<Canvas>().setSortingOrder(kSortingOrder);
  root_ = root;

  GameObject& backdrop = root.createChild("Backdrop");
  stretch(backdrop);
  backdrop.addComponent<UiImage>().setColor(kCardColor);

  GameObject& title = root.createChild("Title");
  centred(title, kTitlePosition, kTitleSize);
  label(title, "Rewarded video", kTitleFontSize, kLabelColor);

  GameObject& bar = root.createChild("Progress");
  centred(bar, kBarPosition, kBarSize);
  auto& barImage = bar.addComponent<UiImage>();
  barImage.setColor(kBarColor);
  barImage.setRaycastTarget(false);
  GameObject& fill = bar.createChild("Fill");
  RectTransform& fillRect = stretch(fill);
  auto& fillImage = fill.addComponent<UiImage>();
  fillImage.setColor(kFillColor);
  fillImage.setRaycastTarget(false);
  auto& slider = bar.addComponent<Slider>();
  slider.setFillRect(&fillRect);
  slider.setValue(0);
  bar_ = slider;

  GameObject& skip = root.createChild("Skip");
  auto& skipRect = skip.addComponent<RectTransform>();
  skipRect.setAnchors({1, 1}, {1, 1});
  skipRect.setPivot({1, 1});
  // Anchor and pivot both sit in the top-right corner, so negative offsets move the button
  // inwards: on the reference screen it spans x 820 to 1040 and ends 40 units below the top edge.
  skipRect.setAnchoredPosition({-kSkipMargin.x, -kSkipMargin.y});
  skipRect.setSizeDelta(kSkipSize);
  auto& skipImage = skip.addComponent<UiImage>();
  skipImage.setColor(kSkipColor);
  skipImage.setCornerRadius(kSkipCornerRadius);
  // The callback OfflineAdService passes in ends the video and resets the card, so ~VideoCard can
  // run from inside this button's own click.
  skip.addComponent<Button>().onClick().add(std::move(onSkip));
  GameObject& skipLabel = skip.createChild("Label");
  stretch(skipLabel);
  label(skipLabel, "Skip", kSkipFontSize, kSkipLabelColor);
  skip_ = skip;
}

VideoCard::~VideoCard() {
  // Absent already when the world went first (engine shutdown).
  if (GameObject* root = root_.get()) root->destroy();
}

// The fraction is passed on unclamped. The service keeps it in range by finishing the video once
// its time is up; 2 s into a 5 s video it sends 0.4.
void VideoCard::setProgress(float fraction) {
  if (Slider* bar = bar_.get()) bar->setValue(fraction);
}

float VideoCard::progress() const {
  const Slider* bar = bar_.get();
  return bar ? bar->value() : 0.0f;
}

std::optional<ScreenRect> VideoCard::skipButtonRect() const {
  const GameObject* skip = skip_.get();
  if (!skip) return std::nullopt;
  const auto* rect = skip->getComponent<RectTransform>();
  if (!rect) return std::nullopt;
  return rect->screenRect();
}

}  // namespace platform
