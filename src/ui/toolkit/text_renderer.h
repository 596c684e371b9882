#pragma once
#include "gfx/surface16.h"
#include "ui/toolkit/geometry.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vh {

// What a control asks of the font its text is drawn in. A renderer matches the face as well
// as it can and may ignore it; height is the character cell height in pixels.
struct Font {
  std::string face;
  int height = 12;
  bool bold = false;
  friend bool operator==(const Font&, const Font&) = default;
};

// Draws code page 949 text for the toolkit's controls. The toolkit only calls it through the
// Painter, which hands over coordinates already translated into the target and the clip
// rectangle in target coordinates; a renderer must touch no pixel outside that clip.
class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  // Width and height the text takes when drawn in the font.
  virtual Size Measure(const Font& font, std::string_view cp949) = 0;
  // Draws the text with its top-left corner at (x, y) of the target, background transparent.
  virtual void Draw(Surface16 target, const Rect& clip, int x, int y, const Font& font,
                    std::string_view cp949, uint16_t color) = 0;
};

// A renderer that measures every text as empty and draws nothing: for tests and for running
// before a font is found.
class NullTextRenderer : public TextRenderer {
 public:
  Size Measure(const Font& font, std::string_view cp949) override;
  void Draw(Surface16 target, const Rect& clip, int x, int y, const Font& font,
            std::string_view cp949, uint16_t color) override;

  // The one shared instance, used wherever no renderer was set.
  static NullTextRenderer& Instance();
};

}  // namespace vh
