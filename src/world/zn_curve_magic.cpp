#include "world/zn_curve_magic.h"

#include <algorithm>
#include <cstdlib>

#include "data/direction.h"
#include "data/orv2_image_lib.h"
#include "platform/clock.h"
#include "ports/world_canvas.h"
#include "scene/char_imager.h"
#include "world/object_drawing.h"

namespace vh {

namespace {
constexpr int32_t kSpellLevel = 10;
constexpr int32_t kStateLight = 2;   // launch and impact
constexpr int32_t kFlightLight = 1;  // flight, trail and side copies
}  // namespace

// One image wide enough settles it; missing images are skipped, and a null library counts as not
// directional.
bool IsDirectionalLibrary(const TOrv2ImageLib* library) {
  if (library == nullptr) return false;
  for (int32_t i = 10; i < 20; ++i) {
    const TOrv2Image* image = library->GetImage(i);
    if (image != nullptr && image->Width() > 4) return true;
  }
  return false;
}

TZnCurveMagic::TZnCurveMagic(WorldContext& context, uint16_t heading, uint8_t trail_length,
                             uint8_t trail_fade, const TAppearance& look, uint16_t target_x,
                             uint16_t target_y, uint16_t start_x, uint16_t start_y, int16_t speed)
    : TZnBasic({}, kClientObjectId, 0, start_x, start_y, kKindCurveMagic),
      context_(context),
      trail_length_(std::min<int32_t>(trail_length, kTrailSize)),
      trail_fade_(trail_fade),
      speed_(speed),
      target_x_(target_x),
      target_y_(target_y),
      heading_(static_cast<uint16_t>(heading % 360)),
      appearance_(look) {
  heading_dir_ = BearingToDir(heading_);
  SetState(kLaunch, context_.clock.Now());
  const auto libraries = context_.imager.SpellLibraries(look);
  launch_library_ = libraries[0];
  flight_library_ = libraries[1];
  impact_library_ = libraries[2];
  launch_directional_ = IsDirectionalLibrary(launch_library_);
  flight_directional_ = IsDirectionalLibrary(flight_library_);
  impact_directional_ = IsDirectionalLibrary(impact_library_);
}

void TZnCurveMagic::SetState(uint8_t state, uint32_t now) {
  state_ = state;
  state_start_ = now;
  frame_ = 0;
  if (state != kLaunch) return;
  px_ = CellAnchorX(x_);
  py_ = CellAnchorY(y_);
  trail_.fill({0, px_, py_});
}

bool TZnCurveMagic::Update(uint32_t now) {
  switch (state_) {
    case kLaunch:
    case kImpact:
      frame_ = Elapsed(now, state_start_) / kSpellFrameMs;
      if (frame_ >= 10) SetState(state_ == kLaunch ? kFlight : kFinished, now);
      return true;
    case kFlight:
      UpdateFlight(now);
      return true;
    default:
      return false;
  }
}

void TZnCurveMagic::UpdateFlight(uint32_t now) {
  if (++frame_ >= 10) frame_ = 0;
  if (--life_ == 0) SetState(kImpact, now);
  MovePoint(heading_, static_cast<uint16_t>(speed_), px_, py_);
  const uint16_t target = Bearing(px_, py_, CellAnchorX(target_x_), CellAnchorY(target_y_));
  std::copy_backward(trail_.begin(), trail_.end() - 1, trail_.end());
  trail_[0] = {frame_, px_, py_};
  heading_ = TurnToward(heading_, target, 20);
  if (locked_ && std::abs(static_cast<int32_t>(heading_) - static_cast<int32_t>(target)) > 100)
    SetState(kImpact, now);  // the missile has passed its target
  if (heading_ == target) locked_ = true;
  heading_dir_ = BearingToDir(heading_);
}

const TOrv2Image* TZnCurveMagic::ImageOf(TOrv2ImageLib* library, bool directional,
                                         int32_t frame) const {
  if (library == nullptr) return nullptr;
  return library->GetImage(directional ? frame + heading_dir_ * 10 : frame);
}

void TZnCurveMagic::DrawWithCopies(const TOrv2Image* image, int32_t x, int32_t y, int32_t level,
                                   int32_t light) {
  WorldCanvas& canvas = context_.canvas;
  canvas.DrawBlended(x, y, image, level, light);
  const int copies = appearance_.SpellSpan;
  for (const uint16_t side : {static_cast<uint16_t>((heading_ + 90) % 360),
                              static_cast<uint16_t>((heading_ + 270) % 360)}) {
    int32_t cx = x;
    int32_t cy = y;
    for (int i = 0; i < copies; ++i) {
      MovePoint(side, kSideCopyStep, cx, cy);
      canvas.DrawBlended(cx, cy, image, kSpellLevel, light);
    }
  }
}

bool TZnCurveMagic::LitBefore(int32_t pos) const {
  const TTrailPoint& point = trail_[static_cast<size_t>(pos)];
  if (point.PX == px_ && point.PY == py_) return true;
  for (int32_t earlier = 0; earlier < pos; ++earlier) {
    if (earlier * trail_fade_ + kSpellLevel > 100) continue;  // not drawn
    const TTrailPoint& other = trail_[static_cast<size_t>(earlier)];
    if (other.PX == point.PX && other.PY == point.PY) return true;
  }
  return false;
}

void TZnCurveMagic::Draw(bool /*highlight*/) {
  WorldCanvas& canvas = context_.canvas;
  switch (state_) {
    case kLaunch:
      canvas.DrawBlended(px_, py_, ImageOf(launch_library_, launch_directional_, frame_),
                         kSpellLevel, kStateLight);
      return;
    case kFlight: {
      DrawWithCopies(ImageOf(flight_library_, flight_directional_, frame_), px_, py_, kSpellLevel,
                     kFlightLight);
      for (int32_t pos = 0; pos < trail_length_; ++pos) {
        const int32_t level = pos * trail_fade_ + kSpellLevel;
        if (level > 100) continue;
        const TTrailPoint& point = trail_[static_cast<size_t>(pos)];
        DrawWithCopies(ImageOf(flight_library_, flight_directional_, point.Frame), point.PX,
                       point.PY, level, LitBefore(pos) ? 0 : kFlightLight);
      }
      return;
    }
    case kImpact:
      canvas.DrawBlended(px_, py_, ImageOf(impact_library_, impact_directional_, frame_),
                         kSpellLevel, kStateLight);
      return;
    default:
      return;
  }
}

}  // namespace vh
