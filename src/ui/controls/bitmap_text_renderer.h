#pragma once
#include "gfx/orv2_image.h"
#include "ui/toolkit/text_renderer.h"

#include <memory>

namespace vh {

class THangul;

// Draws the toolkit's text with the game's own bitmap fonts (THangul: 8 x 16 Latin glyphs, 16 x
// 16 composed Hangul syllables). The font's face, size and weight are ignored: every text is 16
// pixels high, 8 pixels a single-byte character and 16 a two-byte one. The same text always
// gives the same pixels on every machine, so the toolkit's golden pictures use it, and the
// client falls back to it when no TrueType font can be opened. Glyphs cut by the clip are drawn
// in part. The work picture grows to the widest text drawn and is kept, so drawing a text no
// wider than one drawn before allocates nothing.
class BitmapTextRenderer : public TextRenderer {
 public:
  static constexpr int kHeight = 16;
  // The fonts are not owned and must be loaded; THangul is not re-entrant, and neither is this.
  explicit BitmapTextRenderer(THangul& fonts);
  ~BitmapTextRenderer() override;

  Size Measure(const Font& font, std::string_view cp949) override;
  void Draw(Surface16 target, const Rect& clip, int x, int y, const Font& font,
            std::string_view cp949, uint16_t color) override;

 private:
  THangul& fonts_;
  std::unique_ptr<TOrv2Image> work_;
};

}  // namespace vh
