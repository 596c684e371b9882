#pragma once
#include "gfx/pixel_format.h"
#include "ui/toolkit/control.h"

#include <cstdint>
#include <string>

namespace vh {

class Painter;

enum class TextAlign : uint8_t { kLeft, kCenter, kRight };
enum class TextLayout : uint8_t { kTop, kCenter };

// A text label: a caption (code page 949) in the control's font and a text colour, aligned in
// the label's area. Transparent by default (what lies below shows around the caption); an
// opaque label fills itself with its colour first. The label takes no focus.
class Label : public Control {
 public:
  explicit Label(std::string name = {});

  const std::string& caption() const { return caption_; }
  void SetCaption(std::string caption);
  TextAlign alignment() const { return alignment_; }
  void SetAlignment(TextAlign alignment);
  TextLayout layout() const { return layout_; }
  void SetLayout(TextLayout layout);
  uint16_t text_color() const { return text_color_; }
  void SetTextColor(uint16_t color);

  // Draws the caption, then the paint handler.
  void OnPaint(Painter& painter) override;

 protected:
  // The caption alone, as the label places it.
  void PaintCaption(Painter& painter);

 private:
  std::string caption_;
  TextAlign alignment_ = TextAlign::kLeft;
  TextLayout layout_ = TextLayout::kTop;
  uint16_t text_color_ = RGB555(0, 0, 0);
};

}  // namespace vh
