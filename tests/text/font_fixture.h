#pragma once
// Small hand-made fonts for the text tests, built with the font writers.
#include <array>
#include <cstdint>
#include <vector>

#include "data/memory_file_source.h"
#include "text/font_writer.h"

namespace vh::test {

// A Hangul glyph whose ink is the single pixel (column, row).
inline HanFontWriter::Glyph HanDot(int column, int row) {
  HanFontWriter::Glyph glyph{};
  glyph[static_cast<size_t>(row * 2 + column / 8)] = static_cast<uint8_t>(0x80 >> (column % 8));
  return glyph;
}

// Every part glyph of set s marks its part and set: initial consonants put a dot in row 0,
// vowels in row 1, finals in row 2, each at column = set.
inline HanFontWriter SetMarkingHanFont() {
  HanFontWriter font;
  for (int s = 0; s < 8; ++s)
    for (int i = 1; i < 20; ++i) font.SetInitial(s, i, HanDot(s, 0));
  for (int s = 0; s < 4; ++s)
    for (int i = 1; i < 22; ++i) font.SetMedial(s, i, HanDot(s, 1));
  for (int s = 0; s < 4; ++s)
    for (int i = 1; i < 28; ++i) font.SetFinal(s, i, HanDot(s, 2));
  return font;
}

// Single-byte glyphs: a dot at the top-left pixel for every printable character, and 'W' fully
// inked.
inline EngFontWriter DotEngFont() {
  EngFontWriter font;
  EngFontWriter::Glyph dot{};
  dot[0] = 0x80;
  for (int v = 0x21; v < 0x7F; ++v) font.SetGlyph(static_cast<uint8_t>(v), dot);
  EngFontWriter::Glyph full{};
  full.fill(0xFF);
  font.SetGlyph('W', full);
  return font;
}

// The code table of every code page 949 syllable, built once.
inline const std::vector<uint8_t>& Cp949CodeTable() {
  static const std::vector<uint8_t> bytes = [] {
    CodeTableWriter table;
    table.FillCp949Hangul();
    return table.Bytes();
  }();
  return bytes;
}

inline MemoryFileSource FontFiles(const HanFontWriter& han, const EngFontWriter& eng) {
  MemoryFileSource files;
  files.Put("Han.Fnt", han.Bytes());
  files.Put("Eng.Fnt", eng.Bytes());
  files.Put("WinToSan.Tbl", Cp949CodeTable());
  return files;
}

}  // namespace vh::test
