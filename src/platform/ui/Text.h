#pragma once

#include <string>

#include "platform/render/Texture.h"
#include "platform/runtime/Vector2.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// A line (or, with wrap on, a paragraph) of DejaVu Sans placed in its
// RectTransform by its alignment. fontSize is in canvas units, so text keeps
// its size relative to the layout on any screen.
//
// The glyphs are rasterised once per text, pixel size and wrap width and the
// texture is kept: colour and alpha changes, pop-in scaling and moves only
// tint or stretch it. Text that overflows its rectangle is not clipped (a
// RectMask above it does that).
class Text : public Graphic {
 public:
  Text() = default;
  Text(const Text& other);  // the settings; the copy rasterises on its own

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  int fontSize() const { return fontSize_; }
  void setFontSize(int size) { fontSize_ = size; }
  TextAlignment alignment() const { return alignment_; }
  void setAlignment(TextAlignment alignment) { alignment_ = alignment; }
  bool wrap() const { return wrap_; }
  void setWrap(bool wrap) { wrap_ = wrap; }

  // Width and height of the text on one line, in canvas units at the
  // reference scale (fontSize pixels high).
  Vector2 preferredSize() const;

  // The texture of the last draw (empty before it, or for an empty text).
  const Texture& texture() const { return texture_; }
  int rasterCount() const { return rasterCount_; }

  void draw(const UiDrawContext& context) override;

 private:
  std::string text_;
  int fontSize_ = 40;
  TextAlignment alignment_ = TextAlignment::MiddleCenter;
  bool wrap_ = false;

  Texture texture_;
  std::string cachedText_;
  int cachedPixelSize_ = 0;
  int cachedWrap_ = 0;
  int rasterCount_ = 0;
};

}  // namespace platform
