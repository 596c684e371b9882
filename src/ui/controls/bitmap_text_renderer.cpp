#include "ui/controls/bitmap_text_renderer.h"

#include "platform/cp949.h"
#include "text/hangul.h"

#include <algorithm>

namespace vh {

namespace {

// Any pixel value but 0 marks ink in the work picture; the text's colour is written later, so
// that black text (colour 0) draws as well.
constexpr uint16_t kInk = 0x7FFF;

}  // namespace

BitmapTextRenderer::BitmapTextRenderer(THangul& fonts) : fonts_(fonts) {}

BitmapTextRenderer::~BitmapTextRenderer() = default;

Size BitmapTextRenderer::Measure(const Font&, std::string_view cp949) {
  if (cp949.empty()) return {};
  int width = 0;
  for (size_t i = 0; i < cp949.size();) {
    const size_t length = Cp949CharLength(cp949, i);
    width += length == 2 ? 16 : 8;
    i += length;
  }
  return {width, kHeight};
}

void BitmapTextRenderer::Draw(Surface16 target, const Rect& clip, int x, int y, const Font& font,
                              std::string_view cp949, uint16_t color) {
  const Size size = Measure(font, cp949);
  const Rect placed{x, y, size.width, size.height};
  const Rect area = placed.Intersected(clip);
  if (area.Empty() || target.pixels == nullptr) return;
  // The fonts skip a glyph that does not fit whole: the text is drawn whole into the work
  // picture (one pixel wider and higher than it, as the fonts want room past the last glyph),
  // then what the clip lets through is copied.
  const int work_width = size.width + 1;
  if (!work_ || work_->Width() < work_width) {
    work_ = std::make_unique<TOrv2Image>(std::max(work_width, 256), kHeight + 1);
  }
  work_->Clear(0);
  const uint32_t old_color = fonts_.Color();
  fonts_.SetColor(kInk);
  fonts_.TextOut(*work_, 0, 0, cp949);
  fonts_.SetColor(old_color);
  const uint16_t* bits = work_->Bits();
  const int stride = work_->Width();
  for (int row = area.y; row < area.Bottom(); ++row) {
    const uint16_t* from = bits + static_cast<long>(row - y) * stride + (area.x - x);
    uint16_t* to = target.Row(row) + area.x;
    for (int i = 0; i < area.width; ++i) {
      if (from[i] != 0) to[i] = color;
    }
  }
}

}  // namespace vh
