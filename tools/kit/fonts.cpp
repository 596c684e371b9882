// Han.Fnt (8-4-4 part glyphs recovered from GNU Unifont's syllables), Eng.Fnt (Unifont's
// 8 x 16 Latin glyphs) and WinToSan.Tbl (code page 949 to Johab through iconv).
#include <cstdio>

#include "data/orv2_image_lib.h"
#include "kit/generators.h"
#include "kit/hangul_font.h"
#include "kit/iconv_text.h"
#include "kit/paint.h"
#include "text/font_writer.h"

namespace vh::kit {
namespace {

HanFontWriter::Glyph Bytes(const Glyph16& g) {
  HanFontWriter::Glyph out{};
  for (int r = 0; r < 16; ++r) {
    out[static_cast<size_t>(2 * r)] = static_cast<uint8_t>(g[static_cast<size_t>(r)] >> 8);
    out[static_cast<size_t>(2 * r + 1)] = static_cast<uint8_t>(g[static_cast<size_t>(r)]);
  }
  return out;
}

std::unique_ptr<TOrv2Image> GlyphImage(const Glyph16& g, int width) {
  auto img = std::make_unique<TOrv2Image>(width, 16, 0, 0);
  img->Clear(Pixel(Rgb8(20, 20, 30)));
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < width; ++c)
      if (g[static_cast<size_t>(r)] & (0x8000 >> c)) img->SetPixel(c, r, Pixel({1, 1, 1}));
  return img;
}

// Johab codes of the Hangul area (syllables and lone jamo): lead bytes 0x84..0xD3. Symbols and
// Hanja lie above it; the font has no glyphs for them and splitting their codes into parts
// would draw stray jamo, so they are left 0 (nothing drawn).
bool HangulJohab(uint16_t johab) {
  return johab >= 0x8400 && johab < 0xD400;
}

}  // namespace

void WriteFonts(KitContext& kit) {
  const HangulParts parts = ExtractHangulParts(kit.font);
  kit.report.exact_syllables = parts.exact;
  kit.report.hangul_wrong_pixels = parts.wrong_pixels;
  HanFontWriter han;
  TOrv2ImageLib sheet;
  for (int s = 0; s < 8; ++s)
    for (int i = 1; i < 20; ++i) han.SetInitial(s, i, Bytes(parts.initial[s][i]));
  for (int s = 0; s < 4; ++s)
    for (int i = 1; i < 22; ++i) han.SetMedial(s, i, Bytes(parts.medial[s][i]));
  for (int s = 0; s < 4; ++s)
    for (int i = 1; i < 28; ++i) han.SetFinal(s, i, Bytes(parts.final_[s][i]));
  kit.out.PutData("Han.Fnt", han.Bytes());

  EngFontWriter eng;
  for (int v = 0x20; v < 0x7F; ++v) {
    EngFontWriter::Glyph g{};
    const auto rows = kit.font.Rows(static_cast<uint32_t>(v));
    for (int r = 0; r < 16; ++r)
      g[static_cast<size_t>(r)] = static_cast<uint8_t>(rows[static_cast<size_t>(r)] >> 8);
    eng.SetGlyph(static_cast<uint8_t>(v), g);
  }
  kit.out.PutData("Eng.Fnt", eng.Bytes());

  Cp949ToJohab convert;
  CodeTableWriter table;
  if (convert.Ok())
    for (uint32_t code = 0x8100; code <= 0xFFFF; ++code) {
      const uint16_t johab = convert.Convert(static_cast<uint16_t>(code));
      if (HangulJohab(johab)) table.Set(code, johab);
    }
  else
    kit.report.exact_syllables = -1;  // no iconv converter: the table cannot be made
  kit.out.PutData("WinToSan.Tbl", table.Bytes());

  // Sheet: the part glyphs, then the first composed syllables.
  for (int s = 0; s < 8; ++s)
    for (int i = 1; i < 20; ++i) sheet.Add(GlyphImage(parts.initial[s][i], 16));
  for (int s = 0; s < 4; ++s)
    for (int i = 1; i < 22; ++i) sheet.Add(GlyphImage(parts.medial[s][i], 16));
  for (int s = 0; s < 4; ++s)
    for (int i = 1; i < 28; ++i) sheet.Add(GlyphImage(parts.final_[s][i], 16));
  for (uint32_t cp = 0xAC00; cp < 0xAC00 + 28 * 21; cp += 7)
    sheet.Add(GlyphImage(ComposeSyllable(parts, cp), 16));
  kit.out.Sheet("Han", sheet);
}

}  // namespace vh::kit
