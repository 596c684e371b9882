#include "scene/menu_class.h"

#include <algorithm>
#include <string_view>

#include "data/byte_reader.h"
#include "data/orv2_image_lib.h"
#include "gfx/image_filter.h"
#include "gfx/pixel_format.h"
#include "platform/clock.h"
#include "scene/scene_keys.h"
#include "text/hangul.h"

namespace vh {
namespace {

constexpr int32_t kGridLeft = 20;
constexpr int32_t kGridTop = 70;
constexpr int32_t kHotRight = 180;
constexpr int32_t kHotBottom = 260;
constexpr size_t kDescriptionRowBytes = 20;

}  // namespace

// Empty pieces between commas are kept, so the later lines still match their icons: "a,,b" gives
// "a", "" and "b". A comma at the very end adds no line.
std::vector<std::string> SplitMenuLines(std::string_view description) {
  std::vector<std::string> lines;
  while (!description.empty()) {
    const size_t comma = description.find(',');
    lines.emplace_back(description.substr(0, comma));
    description =
        comma == std::string_view::npos ? std::string_view{} : description.substr(comma + 1);
  }
  return lines;
}

TMenuClass::TMenuClass(Clock& clock, THangul& hangul) : clock_(clock), hangul_(hangul) {}

void TMenuClass::Show(const MenuMessage& message) {
  selected_ = 0;
  shown_ = true;
  menu_id_ = message.MenuId;
  icon_count_ = std::min<int32_t>(message.IconCount, kMenuMaxIcons);
  title_color_ = message.TitleColor;
  text_color_ = message.TextColor;
  duration_ = message.Duration;
  start_time_ = clock_.Now();
  icons_ = message.Icons;
  title_ = message.Title;
  description_ = message.Description;
  lines_ = SplitMenuLines(description_);
}

void TMenuClass::Render() {
  if (!shown_) return;
  // The time is checked only here, so the menu counts as shown until the next Render. A duration
  // of 5000 still draws at 5000 ms elapsed and hides at 5001.
  if (Elapsed(clock_.Now(), start_time_) > static_cast<int32_t>(duration_)) {
    shown_ = false;
    return;
  }
  panel_.Clear(kPanelKey);
  ImageFilter(panel_, kFilterBorder, RGB555(0, 0, 31));
  hangul_.SetColor(title_color_);
  // Half of an 8-pixel byte is 4, so a ten-byte title starts 40 pixels left of the panel's middle.
  const int32_t title_x = (panel_.Width() - 32) / 2 + 16 - static_cast<int32_t>(title_.size()) * 4;
  hangul_.TextOut(panel_, title_x, 16, title_);
  DrawDescription();
  DrawIcons();
}

void TMenuClass::DrawDescription() {
  // Hover can select a grid position that has no description line, so the index must be checked.
  if (selected_ < 0 || static_cast<size_t>(selected_) >= lines_.size()) return;
  hangul_.SetColor(text_color_);
  const std::string_view line = lines_[static_cast<size_t>(selected_)];
  if (line.size() < kDescriptionRowBytes) {
    hangul_.TextOut(panel_, 20, 36, line);
    return;
  }
  // The first 20 bytes go on one row and all the rest on a second; there is no third row.
  hangul_.TextOut(panel_, 20, 36, line.substr(0, kDescriptionRowBytes));
  hangul_.TextOut(panel_, 20, 52, line.substr(kDescriptionRowBytes));
}

const TOrv2Image* TMenuClass::ItemPicture(uint16_t number) const {
  if (items_ == nullptr || items_->Count() == 0) return nullptr;
  return items_->GetImage(number < items_->Count() ? number : 0);
}

void TMenuClass::DrawIcons() {
  for (int32_t i = 0; i < icon_count_; ++i) {
    const TOrv2Image* picture = ItemPicture(icons_[static_cast<size_t>(i)]);
    // The one cell image is reused for each icon, so it is cleared first or the previous picture
    // would show through. The border is drawn after the picture to lie on top of it.
    icon_cell_.Clear(0);
    if (picture != nullptr)
      icon_cell_.Draw(picture, 20 - picture->Width() / 2, 20 - picture->Height() / 2, false);
    if (i == selected_) ImageFilter(icon_cell_, kFilterBorder, text_color_);
    panel_.Draw(&icon_cell_, (i % 4) * kMenuCellSize + kGridLeft,
                (i / 4) * kMenuCellSize + kGridTop, true);
  }
}

// Takes coordinates relative to the panel, as DrawIcons does. The bounds are tested before
// dividing because integer division rounds toward zero: an x slightly left of the grid would
// otherwise count as column 0.
int32_t TMenuClass::GridPosition(int32_t x, int32_t y) {
  if (x < kGridLeft || y < kGridTop || x > kHotRight || y > kHotBottom) return -1;
  return ((y - kGridTop) / kMenuCellSize) * 4 + (x - kGridLeft) / kMenuCellSize;
}

// True only when the selection changes. Leaving the grid keeps the last selection, and positions
// without an icon can be selected too.
bool TMenuClass::Hover(int32_t x, int32_t y) {
  if (!shown_) return false;
  const int32_t p = GridPosition(x, y);
  if (p < 0 || p == selected_) return false;
  selected_ = p;
  return true;
}

int32_t TMenuClass::HitIcon(int32_t x, int32_t y) const {
  if (!shown_) return -1;
  const int32_t p = GridPosition(x, y);
  // Unlike Hover, this accepts only positions that hold an icon: with 5 icons, position 4 is a hit
  // and position 5 gives -1.
  return p >= 0 && p < icon_count_ ? p : -1;
}

bool TMenuClass::Contains(int32_t x, int32_t y) const {
  return shown_ && x >= 0 && y >= 0 && x <= panel_.Width() && y <= panel_.Height();
}

}  // namespace vh
