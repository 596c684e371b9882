#include "world/zn_static_magic.h"

#include "data/orv2_image_lib.h"
#include "platform/clock.h"
#include "ports/world_canvas.h"
#include "scene/char_imager.h"
#include "world/object_drawing.h"

namespace vh {

TZnStaticMagic::TZnStaticMagic(WorldContext& context, ObjectId id, const TAppearance& look,
                               uint16_t x, uint16_t y, uint16_t dir)
    : TZnBasic({}, id, dir, x, y, kKindStaticMagic), context_(context), appearance_(look) {
  frame_ = static_cast<int32_t>(context_.random.Next(10));
  library_ = context_.imager.PreloadedLibrary(look);
}

bool TZnStaticMagic::Update(uint32_t now) {
  if (Elapsed(now, last_advance_) <= kStandingSpellFrameMs) return false;
  last_advance_ = now;
  if (++frame_ > 9) frame_ = 0;
  return true;
}

void TZnStaticMagic::Draw(bool /*highlight*/) {
  if (library_ == nullptr) return;
  const int32_t image = library_->Count() == 80 ? dir_ * 10 + frame_ : frame_;
  context_.canvas.DrawBlended(CellAnchorX(x_), CellAnchorY(y_), library_->GetImage(image), 10, 0);
}

void StandingSpellCell(uint16_t dir, int d, uint16_t x, uint16_t y, uint16_t& cx, uint16_t& cy) {
  cx = x;
  cy = y;
  // Opposite directions share a line, so 1 and 5 are the same case: around (10, 10), d = -2 gives
  // (8, 12).
  switch (dir % 4) {
    case 0:
      cy = static_cast<uint16_t>(y + d);
      break;
    case 1:
      cx = static_cast<uint16_t>(x + d);
      cy = static_cast<uint16_t>(y - d);
      break;
    case 2:
      cx = static_cast<uint16_t>(x + d);
      break;
    default:
      cx = static_cast<uint16_t>(x + d);
      cy = static_cast<uint16_t>(y + d);
      break;
  }
}

}  // namespace vh
