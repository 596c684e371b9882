#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vh {
class TOrv2Image;
}

namespace vh::kit {

// Glyphs of the Basic Multilingual Plane from a ".hex" font file (GNU Unifont): 8 x 16 glyphs
// of one byte a row and 16 x 16 glyphs of two bytes a row, most significant bit leftmost.
class Unifont {
 public:
  // False (and the reason) when the file cannot be read or holds no glyph.
  bool Load(const std::string& path, std::string& error);

  // 16 rows as 16-bit masks (bit 15 leftmost); all zero for a code point without a glyph.
  std::array<uint16_t, 16> Rows(uint32_t code_point) const;
  // 8 or 16; 8 for a code point without a glyph.
  int Width(uint32_t code_point) const;
  bool Has(uint32_t code_point) const;

 private:
  struct Entry {
    uint8_t width = 0;  // 0: no glyph
    std::array<uint16_t, 16> rows{};
  };
  std::vector<Entry> glyphs_;
};

// The code points of UTF-8 text (malformed bytes are skipped).
std::vector<uint32_t> DecodeUtf8(std::string_view text);

// Width in pixels of text drawn with DrawText at the given scale.
int TextWidth(const Unifont& font, std::string_view utf8, int scale = 1);
// Draws UTF-8 text with its top-left corner at (x, y), each glyph pixel as a scale x scale
// block; bold adds a copy one pixel to the right.
void DrawText(TOrv2Image& image, const Unifont& font, int x, int y, std::string_view utf8,
              uint16_t pixel, int scale = 1, bool bold = false);
// The same centred in the rectangle, with a dark outline one pixel around every glyph pixel
// when outline is not 0.
void DrawTextCentred(TOrv2Image& image, const Unifont& font, int x, int y, int w, int h,
                     std::string_view utf8, uint16_t pixel, uint16_t outline = 0, int scale = 1,
                     bool bold = false);

}  // namespace vh::kit
