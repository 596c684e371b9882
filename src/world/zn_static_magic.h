#pragma once
#include <cstdint>

#include "world/world_context.h"
#include "world/zn_basic.h"

namespace vh {

class TOrv2ImageLib;

inline constexpr int32_t kStandingSpellFrameMs = 150;

// One effect of a standing spell line: loops ten frames of an effect library on its cell
// (eight directions of ten frames when the library holds exactly 80 images).
class TZnStaticMagic : public TZnBasic {
 public:
  TZnStaticMagic(WorldContext& context, ObjectId id, const TAppearance& look, uint16_t x,
                 uint16_t y, uint16_t dir);

  bool Update(uint32_t now) override;
  void Draw(bool highlight) override;

  // The effect's state; only the effect itself changes it (creation, Update).
  int32_t Frame() const { return frame_; }
  TOrv2ImageLib* Library() const { return library_; }
  uint32_t LastAdvance() const { return last_advance_; }
  const TAppearance& Appearance() const { return appearance_; }

 private:
  WorldContext& context_;
  int32_t frame_ = 0;
  TOrv2ImageLib* library_ = nullptr;
  uint32_t last_advance_ = 0;
  TAppearance appearance_;
};

// Cell of effect d (-r .. r) of a line through (x, y) along dir (0..7), as 16-bit values.
void StandingSpellCell(uint16_t dir, int d, uint16_t x, uint16_t y, uint16_t& cx, uint16_t& cy);

}  // namespace vh
