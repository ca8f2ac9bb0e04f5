/*
 * Creates UI elements as child objects: each helper makes the object, gives it a rectangle through
 * place() or fill(), then adds and sets up the graphic. Buttons and bars are built on top of
 * addPanel, so their background is an ordinary panel with a further component on the same object.
 * The returned references point at components owned by the scene's objects, and callers use them
 * to link or adjust what was built.
 */
#include "scenes/common/UiKit.h"

#include <utility>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"

namespace beatclimb::uikit {

using platform::GameObject;

platform::RectTransform& place(GameObject& object, const Place& where) {
  auto& rect = object.addComponent<platform::RectTransform>();
  // Both anchors are the same point, so the size delta set below is the element's full size and
  // does not depend on the parent's.
  rect.setAnchors(where.anchor, where.anchor);
  rect.setPivot(where.pivot);
  rect.setAnchoredPosition(where.position);
  rect.setSizeDelta(where.size);
  return rect;
}

platform::RectTransform& fill(GameObject& object) {
  auto& rect = object.addComponent<platform::RectTransform>();
  // With the anchors on opposite corners, a size delta of zero means no difference from the
  // parent, so the element follows the parent's size.
  rect.setAnchors({0, 0}, {1, 1});
  rect.setSizeDelta({0, 0});
  return rect;
}

platform::Text& addText(GameObject& parent, std::string name, const std::string& text, const TextStyle& style,
                        const Place& where) {
  GameObject& object = parent.createChild(std::move(name));
  place(object, where);
  auto& label = object.addComponent<platform::Text>();
  label.setText(text);
  label.setFontSize(style.fontSize);
  label.setColor(style.color);
  label.setAlignment(style.alignment);
  label.setRaycastTarget(false);
  return label;
}

platform::UiImage& addPanel(GameObject& parent, std::string name, platform::Color color, const Place& where,
                            float cornerRadius, bool blocksPointers) {
  GameObject& object = parent.createChild(std::move(name));
  place(object, where);
  auto& image = object.addComponent<platform::UiImage>();
  image.setColor(color);
  image.setCornerRadius(cornerRadius);
  image.setRaycastTarget(blocksPointers);
  return image;
}

platform::UiImage& addFullScreenPanel(GameObject& parent, std::string name, platform::Color color,
                                      bool blocksPointers) {
  GameObject& object = parent.createChild(std::move(name));
  fill(object);
  auto& image = object.addComponent<platform::UiImage>();
  image.setColor(color);
  image.setRaycastTarget(blocksPointers);
  return image;
}

platform::Button& addButton(GameObject& parent, std::string name, const std::string& label, const ButtonStyle& style,
                            const Place& where) {
  // The panel is left catching pointers, its default, because the face is what a click has to hit.
  platform::UiImage& face = addPanel(parent, std::move(name), style.face, where, style.cornerRadius);
  GameObject& object = face.gameObject();
  auto& button = object.addComponent<platform::Button>();
  button.setTargetGraphic(&face);
  // The label fills the face instead of having a place of its own, so the caption stays centred
  // whatever size the button is given.
  GameObject& text = object.createChild("Label");
  fill(text);
  auto& caption = text.addComponent<platform::Text>();
  caption.setText(label);
  caption.setFontSize(style.label.fontSize);
  caption.setColor(style.label.color);
  caption.setAlignment(style.label.alignment);
  // The caption covers the whole face and would otherwise take the pointer in its place.
  caption.setRaycastTarget(false);
  return button;
}

platform::Slider& addBar(GameObject& parent, std::string name, platform::Color back, platform::Color front,
                         const Place& where) {
  // Half the height as corner radius gives round ends: a bar 20 units high gets a radius of 10.
  // The fill uses the same radius to match.
  platform::UiImage& background = addPanel(parent, std::move(name), back, where, where.size.y / 2, false);
  GameObject& bar = background.gameObject();
  // Created before the caller gets the bar, so the fill is child 0 and whatever the caller adds
  // comes after it.
  GameObject& fillObject = bar.createChild("Fill");
  platform::RectTransform& fillRect = fill(fillObject);
  auto& fillImage = fillObject.addComponent<platform::UiImage>();
  fillImage.setColor(front);
  fillImage.setCornerRadius(where.size.y / 2);
  fillImage.setRaycastTarget(false);
  auto& slider = bar.addComponent<platform::Slider>();
  slider.setFillRect(&fillRect);
  return slider;
}

}  // namespace beatclimb::uikit
