#pragma once
#include <cstddef>
#include <cstdint>

namespace vh {

// Sizes and places of the three font files (plain byte arrays, no header).
//
// "Han.Fnt": 16 x 16 glyphs of 32 bytes (16 rows of two bytes, left byte first, most
// significant bit leftmost): 8 sets of 20 initial consonants, then 4 sets of 22 medial vowels,
// then 4 sets of 28 final consonants. Index 0 of every set stands for an absent part.
// "Eng.Fnt": 256 glyphs of 8 x 16, 16 bytes each (one byte a row), glyph v at v * 16.
// "WinToSan.Tbl": a Johab code (high byte first) for every two-byte code from 0x8100 up; 32768
// entries, of which the last 256 lie beyond code 0xFFFF and stay zero. Files of 65024 bytes
// (without those entries) are read too: what a file lacks reads as zero.
inline constexpr size_t kHanGlyphBytes = 32;
inline constexpr size_t kEngGlyphBytes = 16;

inline constexpr int kInitialSets = 8;
inline constexpr int kInitialGlyphs = 20;
inline constexpr int kMedialSets = 4;
inline constexpr int kMedialGlyphs = 22;
inline constexpr int kFinalSets = 4;
inline constexpr int kFinalGlyphs = 28;

inline constexpr size_t kInitialOffset = 0;
inline constexpr size_t kInitialBytes = kInitialSets * kInitialGlyphs * kHanGlyphBytes;  // 5120
inline constexpr size_t kMedialOffset = kInitialOffset + kInitialBytes;
inline constexpr size_t kMedialBytes = kMedialSets * kMedialGlyphs * kHanGlyphBytes;  // 2816
inline constexpr size_t kFinalOffset = kMedialOffset + kMedialBytes;
inline constexpr size_t kFinalBytes = kFinalSets * kFinalGlyphs * kHanGlyphBytes;  // 3584
inline constexpr size_t kHanFontBytes = kFinalOffset + kFinalBytes;                // 11520

inline constexpr size_t kEngFontBytes = 256 * kEngGlyphBytes;  // 4096

inline constexpr uint32_t kCodeTableFirst = 0x8100;
inline constexpr uint32_t kCodeTableLast = 0xFFFF;  // the highest code an entry is read for
inline constexpr size_t kCodeTableEntries = 32768;
inline constexpr size_t kCodeTableBytes = kCodeTableEntries * 2;  // 65536

// Byte offsets of one glyph inside "Han.Fnt".
constexpr size_t InitialGlyphAt(int set, int index) {
  return kInitialOffset + (static_cast<size_t>(set) * kInitialGlyphs + index) * kHanGlyphBytes;
}
constexpr size_t MedialGlyphAt(int set, int index) {
  return kMedialOffset + (static_cast<size_t>(set) * kMedialGlyphs + index) * kHanGlyphBytes;
}
constexpr size_t FinalGlyphAt(int set, int index) {
  return kFinalOffset + (static_cast<size_t>(set) * kFinalGlyphs + index) * kHanGlyphBytes;
}

}  // namespace vh
