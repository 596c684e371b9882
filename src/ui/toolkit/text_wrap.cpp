#include "ui/toolkit/text_wrap.h"

#include "platform/cp949.h"

namespace vh {

namespace {

bool IsBreak(char c) {
  return c == '\r' || c == '\n';
}

// Bytes of the line break at offset: 2 for CR LF, 1 for a lone CR or LF.
int BreakLength(std::string_view text, size_t offset) {
  return text[offset] == '\r' && offset + 1 < text.size() && text[offset + 1] == '\n' ? 2 : 1;
}

int CharWidth(std::string_view text, size_t offset, size_t length, TextRenderer& renderer,
              const Font& font) {
  return renderer.Measure(font, text.substr(offset, length)).width;
}

}  // namespace

int RowWidth(std::string_view text, int start, int end, TextRenderer& renderer, const Font& font) {
  int width = 0;
  for (auto i = static_cast<size_t>(start); i < static_cast<size_t>(end);) {
    const size_t length = Cp949CharLength(text, i);
    width += CharWidth(text, i, length, renderer, font);
    i += length;
  }
  return width;
}

void WrapText(std::string_view text, int width, TextRenderer& renderer, const Font& font,
              std::vector<TextRow>& rows) {
  rows.clear();
  size_t row_start = 0;
  size_t last_blank_end = 0;  // just after the last blank of the row, 0 when none
  int row_width = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (IsBreak(text[i])) {
      rows.push_back({static_cast<int>(row_start), static_cast<int>(i)});
      i += static_cast<size_t>(BreakLength(text, i));
      row_start = i;
      last_blank_end = 0;
      row_width = 0;
      continue;
    }
    const size_t length = Cp949CharLength(text, i);
    const int w = CharWidth(text, i, length, renderer, font);
    if (row_width + w > width && i > row_start) {
      // Break after the last blank that fit; a word wider than the row breaks here.
      const size_t end = last_blank_end > row_start ? last_blank_end : i;
      rows.push_back({static_cast<int>(row_start), static_cast<int>(end)});
      row_start = end;
      last_blank_end = 0;
      row_width = RowWidth(text, static_cast<int>(end), static_cast<int>(i), renderer, font);
      continue;  // the character is measured again on the new row
    }
    row_width += w;
    i += length;
    if (text[i - length] == ' ') last_blank_end = i;
  }
  rows.push_back({static_cast<int>(row_start), static_cast<int>(text.size())});
}

}  // namespace vh
