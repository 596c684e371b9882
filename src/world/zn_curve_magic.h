#pragma once
#include <array>
#include <cstdint>

#include "world/world_context.h"
#include "world/zn_basic.h"

namespace vh {

class TOrv2Image;
class TOrv2ImageLib;

inline constexpr int kTrailSize = 20;
inline constexpr int32_t kMissileLife = 30;
inline constexpr int32_t kSpellFrameMs = 80;
inline constexpr int32_t kSideCopyStep = 20;

// One position of a missile's trail.
struct TTrailPoint {
  int32_t Frame = 0;
  int32_t PX = 0;
  int32_t PY = 0;
};

// A moving spell: launch at the caster, homing flight toward the target cell with a fading
// trail and side copies, impact, then finished.
class TZnCurveMagic : public TZnBasic {
 public:
  enum State : uint8_t { kLaunch = 0, kFlight = 1, kImpact = 2, kFinished = 3 };

  // A trail length above the 20 kept positions is taken as 20.
  TZnCurveMagic(WorldContext& context, uint16_t heading, uint8_t trail_length, uint8_t trail_fade,
                const TAppearance& look, uint16_t target_x, uint16_t target_y, uint16_t start_x,
                uint16_t start_y, int16_t speed);

  bool IsFinished() const override { return State == kFinished; }
  bool Update(uint32_t now) override;
  void Draw(bool highlight) override;

  int32_t TrailLength = 0;
  int32_t TrailFade = 0;
  std::array<TTrailPoint, kTrailSize> Trail{};
  bool LaunchDirectional = false;
  bool FlightDirectional = false;
  bool ImpactDirectional = false;
  int16_t Speed = 0;
  int32_t TargetX = 0;
  int32_t TargetY = 0;
  int32_t PX = 0;
  int32_t PY = 0;
  uint32_t StateStart = 0;
  uint8_t State = kLaunch;
  int32_t Life = kMissileLife;
  int32_t Frame = 0;
  bool Locked = false;
  uint16_t Heading = 0;
  uint16_t HeadingDir = 0;
  TAppearance Appearance;
  TOrv2ImageLib* LaunchLibrary = nullptr;
  TOrv2ImageLib* FlightLibrary = nullptr;
  TOrv2ImageLib* ImpactLibrary = nullptr;

 private:
  void SetState(uint8_t state, uint32_t now);
  void UpdateFlight(uint32_t now);
  const TOrv2Image* ImageOf(TOrv2ImageLib* library, bool directional, int32_t frame) const;
  // The image at (x, y) and its side copies at right angles to the heading, each stamping
  // light class light.
  void DrawWithCopies(const TOrv2Image* image, int32_t x, int32_t y, int32_t level, int32_t light);

  // True when trail position pos stands where the missile itself or a trail position drawn
  // before it stands. Its light spots (and those of its side copies, which depend only on the
  // position and the heading) were then stamped already this frame; a light spot stamped again
  // at the same point keeps the brighter of equal values, so it is drawn without light.
  bool LitBefore(int32_t pos) const;

  WorldContext& context_;
};

// A library holds eight directions of ten frames when one of its images 10..19 is wider than 4.
bool IsDirectionalLibrary(const TOrv2ImageLib* library);

}  // namespace vh
