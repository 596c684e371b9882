/*
 * Converts Unicode syllables to Johab codes and Johab codes to glyph choices, by arithmetic and
 * table lookup. CodeTableWriter stores the result of JohabFromUnicode; when text is drawn,
 * SplitJohab breaks such a code into part indices and ChooseGlyphSets picks a matching shape for
 * each part.
 */
#include "text/johab.h"

#include <array>
#include <cstddef>

namespace vh {
namespace {

// Glyph index of every 5-bit part code (0 where a code has no glyph).
constexpr std::array<uint8_t, 32> kInitialIndex = {0,  0,  1,  2,  3,  4,  5,  6,  7,  8, 9,
                                                   10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
// Codes 8, 9, 16, 17, 24 and 25 carry no vowel; kMedialCode skips the same values, so the two
// tables must change together.
constexpr std::array<uint8_t, 32> kMedialIndex = {0,  0,  0,  1,  2,  3,  4,  5,  0,  0,
                                                  6,  7,  8,  9,  10, 11, 0,  0,  12, 13,
                                                  14, 15, 16, 17, 0,  0,  18, 19, 20, 21};
constexpr std::array<uint8_t, 32> kFinalIndex = {0,  0,  1,  2,  3,  4,  5,  6,  7,  8,
                                                 9,  10, 11, 12, 13, 14, 15, 16, 0,  17,
                                                 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};

// Johab part codes of the Unicode order (initial 0..18, medial 0..20, final 0..27 with 0 none).
constexpr std::array<uint8_t, 21> kMedialCode = {3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15,
                                                 18, 19, 20, 21, 22, 23, 26, 27, 28, 29};

constexpr std::array<uint8_t, 22> kFinalSetByVowel = {0, 0, 2, 0, 2, 1, 2, 1, 2, 3, 0,
                                                      2, 1, 3, 3, 1, 2, 1, 3, 3, 1, 1};
// Initial set without / with a final, by vowel.
constexpr std::array<uint8_t, 22> kInitialSetByVowel = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3,
                                                        3, 3, 1, 2, 4, 4, 4, 2, 1, 3, 0};
constexpr std::array<uint8_t, 22> kInitialSetWithFinal = {0, 5, 5, 5, 5, 5, 5, 5, 5, 6, 7,
                                                          7, 7, 6, 6, 7, 7, 7, 6, 6, 7, 5};

}  // namespace

JohabParts SplitJohab(uint16_t johab) {
  return {kInitialIndex[(johab >> 10) & 31], kMedialIndex[(johab >> 5) & 31],
          kFinalIndex[johab & 31]};
}

GlyphSets ChooseGlyphSets(const JohabParts& parts) {
  const bool has_final = parts.Final != 0;
  // Used unchecked as an index into tables of 22 entries, so Medial must be 0..21, which
  // SplitJohab ensures.
  const auto v = static_cast<size_t>(parts.Medial);
  GlyphSets sets;
  sets.Final = kFinalSetByVowel[v];
  const bool g_or_k = parts.Initial == 1 || parts.Initial == 16;
  // Initials 1 and 16 take vowel set 0, or 2 with a final; the others take 1 or 3.
  sets.Medial = g_or_k ? (has_final ? 2 : 0) : (has_final ? 3 : 1);
  sets.Initial = has_final ? kInitialSetWithFinal[v] : kInitialSetByVowel[v];
  return sets;
}

uint16_t JohabFromUnicode(uint32_t code_point) {
  if (code_point < 0xAC00 || code_point > 0xD7A3) return 0;
  // Each initial spans 21 vowels x 28 finals = 588 syllables. U+D55C gives s = 10588: initial 18 +
  // 2 = 20, vowel 0 with code 3, final 4 with code 5, packed as 0xD065.
  const uint32_t s = code_point - 0xAC00;
  const uint32_t initial = s / 588 + 2;
  const uint32_t medial = kMedialCode[(s % 588) / 28];
  const uint32_t last = s % 28;
  // Code 1 means no final, and code 18 has no glyph, so finals from 17 on move up one more: 16
  // becomes 17, 17 becomes 19.
  const uint32_t final_code = last == 0 ? 1 : last <= 16 ? last + 1 : last + 2;
  return static_cast<uint16_t>(0x8000 | (initial << 10) | (medial << 5) | final_code);
}

}  // namespace vh
