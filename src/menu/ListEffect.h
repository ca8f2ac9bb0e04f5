#pragma once

#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/RectTransform.h"

namespace beatclimb {

// A marquee for a song button's label: when the name is wider than the
// button's clipping area, the label swings between about -w/3 and +w/3
// around its anchor (w its width), 0.8 canvas units per fixed step,
// starting to the right. The button's first child is the clipping area and
// that child's first child the label.
//
// A label carrying a Text gets its rectangle's width from the text's own
// width first, so that a long name set on a label of any size scrolls; a
// new text puts the label back at its anchor, moving right.
class ListEffect : public platform::Behaviour {
 public:
  static constexpr float kStep = 0.8f;  // canvas units per fixed step

  platform::Handle<platform::RectTransform> maskObj;  // the clipping area
  platform::Handle<platform::RectTransform> textObj;  // the label

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  void fitLabelToText(platform::RectTransform& label);

  bool dir = true;  // true: sliding right
  std::string fittedText_;  // the text and size the label's width was last fitted to
  int fittedFontSize_ = -1;
};

}  // namespace beatclimb
