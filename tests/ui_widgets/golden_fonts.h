#pragma once
// The game's bitmap fonts for the toolkit's golden pictures, made here from a pattern so that
// the pictures are the same on every machine whatever fonts it has: each Latin character is a
// 6 x 12 box with its code's bits inside, each Hangul part a block in its place of the 16 x 16
// cell (initial consonant top left, vowel right, final consonant along the bottom).
#include "platform/fake/recording_dialogs.h"
#include "text/font_fixture.h"
#include "text/hangul.h"
#include "ui/controls/bitmap_text_renderer.h"

#include <memory>

namespace vh::testing {

inline EngFontWriter PatternEngFont() {
  EngFontWriter font;
  for (int v = 0x21; v < 0x7F; ++v) {
    EngFontWriter::Glyph g{};
    g[2] = 0x7E;
    g[13] = 0x7E;
    for (int r = 3; r < 13; ++r) {
      const bool bit = ((v >> ((r - 3) % 7)) & 1) != 0;
      g[static_cast<size_t>(r)] = static_cast<uint8_t>(0x42 | (bit ? 0x18 : 0));
    }
    font.SetGlyph(static_cast<uint8_t>(v), g);
  }
  return font;
}

inline HanFontWriter::Glyph HanBlock(int left, int top, int right, int bottom) {
  HanFontWriter::Glyph g{};
  for (int r = top; r < bottom; ++r)
    for (int c = left; c < right; ++c)
      g[static_cast<size_t>(r * 2 + c / 8)] |= static_cast<uint8_t>(0x80 >> (c % 8));
  return g;
}

inline HanFontWriter PatternHanFont() {
  HanFontWriter font;
  for (int s = 0; s < 8; ++s)
    for (int i = 1; i < 20; ++i) font.SetInitial(s, i, HanBlock(1, 1, 7 + i % 3, 8));
  for (int s = 0; s < 4; ++s)
    for (int i = 1; i < 22; ++i) font.SetMedial(s, i, HanBlock(10, 1, 12 + i % 3, 10));
  for (int s = 0; s < 4; ++s)
    for (int i = 1; i < 28; ++i) font.SetFinal(s, i, HanBlock(2, 11, 12 + i % 3, 14));
  return font;
}

// Loaded fonts and the renderer drawing with them.
struct GoldenText {
  GoldenText() {
    RecordingDialogs dialogs;
    fonts.Loaded(test::FontFiles(PatternHanFont(), PatternEngFont()), dialogs);
    renderer = std::make_unique<BitmapTextRenderer>(fonts);
  }
  THangul fonts;
  std::unique_ptr<BitmapTextRenderer> renderer;
};

}  // namespace vh::testing
