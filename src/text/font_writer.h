#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "text/font_layout.h"

namespace vh {

// Builds "Han.Fnt": every glyph starts without ink; set the ones you draw.
class HanFontWriter {
 public:
  using Glyph = std::array<uint8_t, kHanGlyphBytes>;
  // Out-of-range sets or indices are ignored.
  void SetInitial(int set, int index, const Glyph& glyph);
  void SetMedial(int set, int index, const Glyph& glyph);
  void SetFinal(int set, int index, const Glyph& glyph);
  std::vector<uint8_t> Bytes() const { return {bytes_.begin(), bytes_.end()}; }

 private:
  void Put(size_t at, const Glyph& glyph);
  std::array<uint8_t, kHanFontBytes> bytes_{};
};

// Builds "Eng.Fnt": 256 glyphs of 16 rows, one byte a row.
class EngFontWriter {
 public:
  using Glyph = std::array<uint8_t, kEngGlyphBytes>;
  void SetGlyph(uint8_t value, const Glyph& glyph);
  std::vector<uint8_t> Bytes() const { return {bytes_.begin(), bytes_.end()}; }

 private:
  std::array<uint8_t, kEngFontBytes> bytes_{};
};

// Builds "WinToSan.Tbl": the Johab code of every two-byte code from 0x8100, high byte first.
class CodeTableWriter {
 public:
  // Codes below 0x8100 or above 0xFFFF are ignored.
  void Set(uint32_t code, uint16_t johab);
  uint16_t Get(uint32_t code) const;
  // Fills the entry of every code page 949 Hangul syllable (the 2350 common ones and the
  // extended ones) with its Johab code.
  void FillCp949Hangul();
  std::vector<uint8_t> Bytes() const;

 private:
  std::array<uint16_t, kCodeTableEntries> entries_{};
};

}  // namespace vh
