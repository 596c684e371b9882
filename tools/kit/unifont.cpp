#include "kit/unifont.h"

#include <fstream>

#include "gfx/orv2_image.h"

namespace vh::kit {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool Unifont::Load(const std::string& path, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = "cannot read the font source " + path;
    return false;
  }
  // Replaces the glyphs of an earlier Load, but only once the file is open. Width 0 marks a code
  // without a glyph.
  glyphs_.assign(0x10000, Entry{});
  std::string line;
  int loaded = 0;
  while (std::getline(file, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 6) continue;
    uint32_t code = 0;
    bool ok = true;
    for (size_t i = 0; i < colon; ++i) {
      const int d = HexDigit(line[i]);
      if (d < 0) ok = false;
      code = code * 16 + static_cast<uint32_t>(d < 0 ? 0 : d);
    }
    if (!ok || code > 0xFFFF) continue;
    std::string_view hex(line);
    hex.remove_prefix(colon + 1);
    while (!hex.empty() && (hex.back() == '\r' || hex.back() == ' ')) hex.remove_suffix(1);
    // 16 rows of 2 digits make a glyph 8 pixels wide, 16 rows of 4 digits one of 16. Lines of
    // another length are skipped.
    const size_t digits_per_row = hex.size() == 32 ? 2 : hex.size() == 64 ? 4 : 0;
    if (digits_per_row == 0) continue;
    Entry entry;
    entry.width = static_cast<uint8_t>(digits_per_row * 4);
    for (int row = 0; row < 16 && ok; ++row) {
      uint32_t bits = 0;
      for (size_t i = 0; i < digits_per_row; ++i) {
        const int d = HexDigit(hex[static_cast<size_t>(row) * digits_per_row + i]);
        if (d < 0) ok = false;
        bits = bits * 16 + static_cast<uint32_t>(d < 0 ? 0 : d);
      }
      // Puts the leftmost pixel at bit 0x8000 for both widths, as DrawText expects: the digits 18
      // become 0x1800, columns 3 and 4.
      if (digits_per_row == 2) bits <<= 8;
      entry.rows[static_cast<size_t>(row)] = static_cast<uint16_t>(bits);
    }
    if (!ok) continue;
    glyphs_[code] = entry;
    ++loaded;
  }
  if (loaded == 0) {
    error = "no glyph in the font source " + path;
    return false;
  }
  return true;
}

std::array<uint16_t, 16> Unifont::Rows(uint32_t code_point) const {
  if (code_point >= glyphs_.size()) return {};
  return glyphs_[code_point].rows;
}

int Unifont::Width(uint32_t code_point) const {
  if (code_point >= glyphs_.size() || glyphs_[code_point].width == 0) return 8;
  return glyphs_[code_point].width;
}

bool Unifont::Has(uint32_t code_point) const {
  return code_point < glyphs_.size() && glyphs_[code_point].width != 0;
}

std::vector<uint32_t> DecodeUtf8(std::string_view text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<uint8_t>(text[i]);
    int extra = c < 0x80             ? 0
                : (c & 0xE0) == 0xC0 ? 1
                : (c & 0xF0) == 0xE0 ? 2
                : (c & 0xF8) == 0xF0 ? 3
                                     : -1;
    // Skips a byte that cannot start a character, or one whose sequence runs past the end of the
    // text, and tries again at the next byte.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + 1 - (extra > 0 ? 1 : 0)) {
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. EA B0 80 has extra = 2: 0xEA & 0x0F is 0xA,
    // then 0x2B0, then 0xAC00.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<uint8_t>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

int TextWidth(const Unifont& font, std::string_view utf8, int scale) {
  int width = 0;
  for (uint32_t cp : DecodeUtf8(utf8)) width += font.Width(cp) * scale;
  return width;
}

void DrawText(TOrv2Image& image, const Unifont& font, int x, int y, std::string_view utf8,
              uint16_t pixel, int scale, bool bold) {
  int pen = x;
  for (uint32_t cp : DecodeUtf8(utf8)) {
    const auto rows = font.Rows(cp);
    const int w = font.Width(cp);
    for (int r = 0; r < 16; ++r)
      for (int c = 0; c < w; ++c) {
        if (!(rows[static_cast<size_t>(r)] & (0x8000 >> c))) continue;
        image.FillRect(pen + c * scale, y + r * scale, pen + (c + 1) * scale + (bold ? 1 : 0),
                       y + (r + 1) * scale, pixel);
      }
    pen += w * scale;
  }
}

void DrawTextCentred(TOrv2Image& image, const Unifont& font, int x, int y, int w, int h,
                     std::string_view utf8, uint16_t pixel, uint16_t outline, int scale,
                     bool bold) {
  // Bold widens the drawn pixels by one to the right without moving the pen, so the text grows by
  // one in all. Text wider than the box sticks out on both sides.
  const int tw = TextWidth(font, utf8, scale) + (bold ? 1 : 0);
  const int tx = x + (w - tw) / 2, ty = y + (h - 16 * scale) / 2;
  // An outline of 0 means none. The eight shifted copies come first, since drawn later they would
  // cover the text.
  if (outline != 0)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (dx || dy) DrawText(image, font, tx + dx, ty + dy, utf8, outline, scale, bold);
  DrawText(image, font, tx, ty, utf8, pixel, scale, bold);
}

}  // namespace vh::kit
