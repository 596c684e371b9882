#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "gfx/orv_image.h"

namespace vh {

// The light stamps of a frame, kept and then applied to the darkness map together. A stamp
// lowers each byte it covers to the smaller of the two values, and minimums taken in any
// order give the same bytes, so the kept stamps give the map exactly what applying each at
// once gives, as long as nothing reads the map in between (the scene applies them before
// every read). Applied together, each part of the map is loaded and stored once for all the
// stamps over it. Fixed capacity: a full batch is applied before the next stamp is kept.
class LightBatch {
 public:
  static constexpr size_t kCapacity = 2048;

  explicit LightBatch(TOrvImage& target) : target_(target) {}
  // Bound to its target for good.
  LightBatch(const LightBatch&) = delete;
  LightBatch& operator=(const LightBatch&) = delete;

  // Keeps stamp with its top-left at (x, y) of the target; one that misses it is dropped.
  void Add(const TOrvImage* stamp, int32_t x, int32_t y);
  // Applies the kept stamps to the target and forgets them.
  void Apply();
  // Forgets the kept stamps (for a target about to be overwritten).
  void Discard() { count_ = 0; }
  size_t Pending() const { return count_; }

 private:
  TOrvImage& target_;
  std::array<TOrvImage::MinStamp, kCapacity> stamps_{};
  size_t count_ = 0;
};

}  // namespace vh
