/*
 * Collects the stamps that touch the darkness map and passes them on in one call, on request or
 * when the batch is full.
 */
#include "scene/light_batch.h"

#include <algorithm>
#include <span>

namespace vh {

void LightBatch::Add(const TOrvImage* stamp, int32_t x, int32_t y) {
  if (stamp == nullptr) return;
  // The 64-bit sums cannot overflow for an x or y near the int32_t limit.
  const bool misses = int64_t{x} + stamp->Width() <= 0 || x >= target_.Width() ||
                      int64_t{y} + stamp->Height() <= 0 || y >= target_.Height();
  if (misses) return;  // changes nothing
  if (count_ == kCapacity) Apply();
  // Only the pointer is kept, so the stamp must stay alive and unchanged until Apply.
  stamps_[count_++] = {stamp, x, y};
}

void LightBatch::Apply() {
  if (count_ == 0) return;
  target_.DrawMinMany(std::span<const TOrvImage::MinStamp>(stamps_.data(), count_));
  count_ = 0;
}

}  // namespace vh
