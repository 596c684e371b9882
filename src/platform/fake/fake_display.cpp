/*
 * Copies each presented frame into its own buffer, so pixels can be checked later whatever the
 * caller does with its memory.
 */
#include "platform/fake/fake_display.h"

#include <algorithm>

namespace vh {

void FakeDisplay::Present(const uint16_t* pixels) {
  ++present_count_;
  if (pixels == nullptr) return;
  frame_.resize(static_cast<size_t>(kScreenWidth) * kScreenHeight);
  std::copy_n(pixels, frame_.size(), frame_.begin());
}

uint16_t FakeDisplay::Pixel(int x, int y) const {
  // x 3, y 2 reads index 2 * 640 + 3 = 1283.
  if (frame_.empty() || x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  return frame_[static_cast<size_t>(y) * kScreenWidth + x];
}

}  // namespace vh
