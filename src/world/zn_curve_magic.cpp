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
      TrailLength(std::min<int32_t>(trail_length, kTrailSize)),
      TrailFade(trail_fade),
      Speed(speed),
      TargetX(target_x),
      TargetY(target_y),
      Heading(static_cast<uint16_t>(heading % 360)),
      Appearance(look),
      context_(context) {
  HeadingDir = BearingToDir(Heading);
  SetState(kLaunch, context_.clock.Now());
  const auto libraries = context_.imager.SpellLibraries(look);
  LaunchLibrary = libraries[0];
  FlightLibrary = libraries[1];
  ImpactLibrary = libraries[2];
  LaunchDirectional = IsDirectionalLibrary(LaunchLibrary);
  FlightDirectional = IsDirectionalLibrary(FlightLibrary);
  ImpactDirectional = IsDirectionalLibrary(ImpactLibrary);
}

void TZnCurveMagic::SetState(uint8_t state, uint32_t now) {
  State = state;
  StateStart = now;
  Frame = 0;
  if (state != kLaunch) return;
  PX = CellAnchorX(X);
  PY = CellAnchorY(Y);
  Trail.fill({0, PX, PY});
}

bool TZnCurveMagic::Update(uint32_t now) {
  switch (State) {
    case kLaunch:
    case kImpact:
      Frame = Elapsed(now, StateStart) / kSpellFrameMs;
      if (Frame >= 10) SetState(State == kLaunch ? kFlight : kFinished, now);
      return true;
    case kFlight:
      UpdateFlight(now);
      return true;
    default:
      return false;
  }
}

void TZnCurveMagic::UpdateFlight(uint32_t now) {
  if (++Frame >= 10) Frame = 0;
  if (--Life == 0) SetState(kImpact, now);
  MovePoint(Heading, static_cast<uint16_t>(Speed), PX, PY);
  const uint16_t target = Bearing(PX, PY, CellAnchorX(TargetX), CellAnchorY(TargetY));
  std::copy_backward(Trail.begin(), Trail.end() - 1, Trail.end());
  Trail[0] = {Frame, PX, PY};
  Heading = TurnToward(Heading, target, 20);
  if (Locked && std::abs(static_cast<int32_t>(Heading) - static_cast<int32_t>(target)) > 100)
    SetState(kImpact, now);  // the missile has passed its target
  if (Heading == target) Locked = true;
  HeadingDir = BearingToDir(Heading);
}

const TOrv2Image* TZnCurveMagic::ImageOf(TOrv2ImageLib* library, bool directional,
                                         int32_t frame) const {
  if (library == nullptr) return nullptr;
  return library->GetImage(directional ? frame + HeadingDir * 10 : frame);
}

void TZnCurveMagic::DrawWithCopies(const TOrv2Image* image, int32_t x, int32_t y, int32_t level,
                                   int32_t light) {
  WorldCanvas& canvas = context_.canvas;
  canvas.DrawBlended(x, y, image, level, light);
  const int copies = Appearance.SpellSpan;
  for (const uint16_t side : {static_cast<uint16_t>((Heading + 90) % 360),
                              static_cast<uint16_t>((Heading + 270) % 360)}) {
    int32_t cx = x;
    int32_t cy = y;
    for (int i = 0; i < copies; ++i) {
      MovePoint(side, kSideCopyStep, cx, cy);
      canvas.DrawBlended(cx, cy, image, kSpellLevel, light);
    }
  }
}

bool TZnCurveMagic::LitBefore(int32_t pos) const {
  const TTrailPoint& point = Trail[static_cast<size_t>(pos)];
  if (point.PX == PX && point.PY == PY) return true;
  for (int32_t earlier = 0; earlier < pos; ++earlier) {
    if (earlier * TrailFade + kSpellLevel > 100) continue;  // not drawn
    const TTrailPoint& other = Trail[static_cast<size_t>(earlier)];
    if (other.PX == point.PX && other.PY == point.PY) return true;
  }
  return false;
}

void TZnCurveMagic::Draw(bool /*highlight*/) {
  WorldCanvas& canvas = context_.canvas;
  switch (State) {
    case kLaunch:
      canvas.DrawBlended(PX, PY, ImageOf(LaunchLibrary, LaunchDirectional, Frame), kSpellLevel,
                         kStateLight);
      return;
    case kFlight: {
      DrawWithCopies(ImageOf(FlightLibrary, FlightDirectional, Frame), PX, PY, kSpellLevel,
                     kFlightLight);
      for (int32_t pos = 0; pos < TrailLength; ++pos) {
        const int32_t level = pos * TrailFade + kSpellLevel;
        if (level > 100) continue;
        const TTrailPoint& point = Trail[static_cast<size_t>(pos)];
        DrawWithCopies(ImageOf(FlightLibrary, FlightDirectional, point.Frame), point.PX, point.PY,
                       level, LitBefore(pos) ? 0 : kFlightLight);
      }
      return;
    }
    case kImpact:
      canvas.DrawBlended(PX, PY, ImageOf(ImpactLibrary, ImpactDirectional, Frame), kSpellLevel,
                         kStateLight);
      return;
    default:
      return;
  }
}

}  // namespace vh
