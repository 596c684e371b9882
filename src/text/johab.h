#pragma once
#include <cstdint>

namespace vh {

// Glyph indices of a syllable's three parts: initial 0..19, medial 0..21, final 0..27; 0 means
// the part is absent.
struct JohabParts {
  int Initial = 0;
  int Medial = 0;
  int Final = 0;
  friend bool operator==(const JohabParts&, const JohabParts&) = default;
};

// The glyph set each part is drawn from (initial 0..7, medial 0..3, final 0..3).
struct GlyphSets {
  int Initial = 0;
  int Medial = 0;
  int Final = 0;
  friend bool operator==(const GlyphSets&, const GlyphSets&) = default;
};

// Maps the 5-bit part codes of a Johab code (bits 14..10, 9..5, 4..0; bit 15 ignored) to glyph
// indices; fill codes and codes without a glyph give 0.
JohabParts SplitJohab(uint16_t johab);

// The 8-4-4 choice: the final's set by the vowel, the vowel's set by the initial and whether a
// final is present, the initial's set by the vowel and whether a final is present.
GlyphSets ChooseGlyphSets(const JohabParts& parts);

// Johab code of a precomposed Hangul syllable (U+AC00..U+D7A3); 0 for any other code point.
uint16_t JohabFromUnicode(uint32_t code_point);

}  // namespace vh
