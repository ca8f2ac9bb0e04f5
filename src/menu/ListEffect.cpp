#include "menu/ListEffect.h"

#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"

namespace beatclimb {

namespace {
constexpr float kSwingFraction = 1.0f / 3.0f;  // of the label's width, each side of the anchor
}  // namespace

void ListEffect::start() {
  if (gameObject().childCount() == 0) return;
  platform::GameObject& mask = gameObject().child(0);
  maskObj = mask.getComponent<platform::RectTransform>();
  if (mask.childCount() > 0) textObj = mask.child(0).getComponent<platform::RectTransform>();
}

void ListEffect::fitLabelToText(platform::RectTransform& label) {
  const platform::Text* text = label.gameObject().getComponent<platform::Text>();
  if (!text) return;
  // Measuring is font work; the label is refitted only when its text changes.
  if (text->text() == fittedText_ && text->fontSize() == fittedFontSize_) return;
  fittedText_ = text->text();
  fittedFontSize_ = text->fontSize();
  label.setWidth(text->preferredSize().x);
  // A new name is another song (the menu reuses its rows as the list
  // scrolls): it starts at the anchor, moving right, not where the last
  // name's swing left off.
  label.setAnchoredPosition({0, label.anchoredPosition().y});
  dir = true;
}

void ListEffect::fixedUpdate() {
  platform::RectTransform* label = textObj.get();
  const platform::RectTransform* mask = maskObj.get();
  if (!label || !mask) return;
  fitLabelToText(*label);

  const float w = std::fabs(label->rect().width);
  const float m = mask->rect().width;
  const platform::Vector2 position = label->anchoredPosition();
  if (w <= m) return;
  if (std::fabs(position.x) >= w * kSwingFraction) dir = !dir;
  label->setAnchoredPosition({position.x + (dir ? kStep : -kStep), position.y});
}

}  // namespace beatclimb
