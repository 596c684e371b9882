#pragma once
#include "ui/toolkit/text_renderer.h"

#include <string_view>
#include <vector>

namespace vh {

// One screen row of wrapped text: bytes [start, end) of the text. A row never holds the CR LF
// that ends its line; a row broken at a blank keeps the blank at its end.
struct TextRow {
  int start = 0;
  int end = 0;
};

// Breaks code page 949 text into rows no wider than width pixels: at each CR LF (a lone CR or
// LF breaks as well), and inside a line after the last blank that fits, or, in a word wider than
// the row, after the last character that fits. Every row holds at least one character, however
// narrow the width, and no two-byte character is ever split. Empty text is one empty row.
// Row widths are summed per character (the toolkit's renderers draw without kerning).
void WrapText(std::string_view text, int width, TextRenderer& renderer, const Font& font,
              std::vector<TextRow>& rows);

// Width in pixels of bytes [start, end) of the text, summed per character as WrapText does.
int RowWidth(std::string_view text, int start, int end, TextRenderer& renderer, const Font& font);

}  // namespace vh
