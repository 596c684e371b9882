#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/font_layout.h"
#include "text/johab.h"

namespace vh {

class DataFolder;
class Dialogs;
class FileSource;
class TOrv2Image;

inline constexpr const char* kHanFontMissingText = "(Error!!) Hangul font file not found !";
inline constexpr const char* kEngFontMissingText = "(Error!!) English font file not found !";
inline constexpr const char* kFontTableMissingText = "(Error!!) FontTbl file not found !";

// Draws code page 949 text with bitmap fonts into 16-bit images: bytes below 0x80 from an
// 8 x 16 font, two-byte Hangul syllables composed on the fly from 8-4-4 part glyphs found
// through a Johab conversion table. No background, no clipping of partial glyphs: a glyph that
// does not fit whole is skipped but still advances the pen (8 pixels a byte).
//
// The glyph store is fixed-size and filled once; drawing allocates nothing. Not re-entrant:
// the work glyphs are members.
class THangul {
 public:
  // File names, as the main window's layout gives them.
  std::string HanFont = "Han.Fnt";
  std::string EngFont = "Eng.Fnt";
  std::string FontTbl = "WinToSan.Tbl";

  // Loads the Hangul font, the single-byte font, then the table. A missing file shows its
  // message box and leaves its part zero (nothing drawn from it); a short file fills what it
  // covers, a long one only the part's size.
  void Loaded(const FileSource& files, Dialogs& dialogs);
  void Loaded(const DataFolder& folder, Dialogs& dialogs);

  // Low 16 bits are the pixel value written for every set glyph bit. 0xFFFFFF at creation.
  void SetColor(uint32_t color) { color_ = color; }
  uint32_t Color() const { return color_; }

  // Draws text with its top-left corner at (x, y). Nothing for a null target.
  void TextOut(TOrv2Image* target, int32_t x, int32_t y, std::string_view text);
  void TextOut(TOrv2Image& target, int32_t x, int32_t y, std::string_view text) {
    TextOut(&target, x, y, text);
  }

  // Johab code the table gives a two-byte code (lead * 256 + trail); 0 below 0x8100.
  uint16_t JohabOf(uint32_t code) const;
  // The 32-byte glyph of a syllable, composed from its part indices.
  const std::array<uint8_t, kHanGlyphBytes>& ComposeSyllable(const JohabParts& parts);

 private:
  void DrawGlyph(uint16_t* bits, int32_t w, int32_t h, int32_t x, int32_t y, const uint8_t* glyph,
                 int bytes_per_row);

  uint32_t color_ = 0xFFFFFF;
  std::array<uint8_t, kHanFontBytes> han_{};
  std::array<uint8_t, kEngFontBytes> eng_{};
  std::array<uint8_t, kHanGlyphBytes> han_work_{};
  std::array<uint8_t, kEngGlyphBytes> eng_work_{};
  std::array<uint8_t, kCodeTableBytes> table_{};
};

}  // namespace vh
