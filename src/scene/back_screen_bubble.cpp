// Speech bubbles: the text broken into lines over a frame of 12 x 12 pieces.
#include <algorithm>

#include "scene/back_screen.h"
#include "scene/bubble_text.h"
#include "text/hangul.h"

namespace vh {
namespace {

constexpr int32_t kPiece = 12;
constexpr int32_t kLineHeight = 16;
constexpr int32_t kMargin = 12;

}  // namespace

bool TBackScreen::ComposeBubble(TOrv2Image* image, std::string_view text) {
  if (image == nullptr) return false;
  const std::vector<std::string> lines = BreakBubbleText(text);
  size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  // A byte takes 8 pixels across, so a two-byte character takes 16. Lines hold at most 21 bytes
  // and there are at most 11 of them, which gives 21 * 8 + 24 = 192 by 11 * 16 + 24 = 200, the
  // room the image must have.
  const auto width = static_cast<int32_t>(longest * 8 + 2 * kMargin);
  const auto height = static_cast<int32_t>(lines.size() * kLineHeight + 2 * kMargin);
  if (!image->SetSize(width, height)) return false;
  PaintBubbleFrame(*image);
  hangul_.SetColor(0xFFFF);
  for (size_t i = 0; i < lines.size(); ++i)
    hangul_.TextOut(*image, kMargin, kMargin + kLineHeight * static_cast<int32_t>(i), lines[i]);
  return true;
}

void TBackScreen::PaintBubbleFrame(TOrv2Image& image) {
  const int32_t w = image.Width();
  const int32_t h = image.Height();
  auto piece = [this, &image](int index, int32_t x, int32_t y) {
    image.Draw(bubble_images_.GetImage(index), x, y, false);
  };
  // The loops include a last partial piece: a height of 40 gives 40 / 12 = 3 and rows at 0, 12, 24
  // and 36, so the last 4 pixels are covered too.
  for (int32_t i = 0; i <= h / kPiece; ++i)
    for (int32_t j = 0; j <= w / kPiece; ++j) piece(15, kPiece * j, kPiece * i);
  // Edges go over the background and the corners over the edges, so this order matters. The far
  // sides are placed back from w and h and end flush whatever the remainder.
  for (int32_t j = 0; j <= w / kPiece; ++j) {
    piece(12, kPiece * j, 0);
    piece(18, kPiece * j, h - kPiece);
  }
  for (int32_t i = 0; i <= h / kPiece; ++i) {
    piece(14, 0, kPiece * i);
    piece(16, w - kPiece, kPiece * i);
  }
  piece(11, 0, 0);
  piece(13, w - kPiece, 0);
  piece(17, 0, h - kPiece);
  piece(19, w - kPiece, h - kPiece);
  if (const TOrv2Image* tail = bubble_images_.GetImage(20))
    image.Draw(tail, w / 2 - tail->Width() / 2, h - kPiece, false);
}

}  // namespace vh
