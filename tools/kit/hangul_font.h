#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace vh::kit {

class Unifont;

// A 16 x 16 glyph as 16 rows, bit 15 leftmost.
using Glyph16 = std::array<uint16_t, 16>;

// The 8-4-4 part glyphs recovered from a font's precomposed syllables U+AC00..U+D7A3.
struct HangulParts {
  std::array<std::array<Glyph16, 20>, 8> initial{};
  std::array<std::array<Glyph16, 22>, 4> medial{};
  std::array<std::array<Glyph16, 28>, 4> final_{};
  int exact = 0;         // syllables the parts compose exactly
  int wrong_pixels = 0;  // pixels that differ over all 11172 syllables
};

// Starts every part glyph as the intersection (AND) of the syllables that draw it in its set's
// context, then improves one part glyph at a time: each pixel is inked when that removes more
// wrong pixels over the part's syllables than it adds, given the other parts; repeated until
// nothing changes (or a few rounds). The result never needs a syllable of its own.
HangulParts ExtractHangulParts(const Unifont& font);

// The composition of a syllable from the parts, as the client draws it.
Glyph16 ComposeSyllable(const HangulParts& parts, uint32_t code_point);

}  // namespace vh::kit
