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
  enum StateCode : uint8_t { kLaunch = 0, kFlight = 1, kImpact = 2, kFinished = 3 };

  // A trail length above the 20 kept positions is taken as 20.
  TZnCurveMagic(WorldContext& context, uint16_t heading, uint8_t trail_length, uint8_t trail_fade,
                const TAppearance& look, uint16_t target_x, uint16_t target_y, uint16_t start_x,
                uint16_t start_y, int16_t speed);

  bool IsFinished() const override { return state_ == kFinished; }
  bool Update(uint32_t now) override;
  void Draw(bool highlight) override;

  // The missile's state as it flies; only the missile itself changes it (creation, Update).
  int32_t TrailLength() const { return trail_length_; }
  int32_t TrailFade() const { return trail_fade_; }
  const std::array<TTrailPoint, kTrailSize>& Trail() const { return trail_; }
  bool LaunchDirectional() const { return launch_directional_; }
  bool FlightDirectional() const { return flight_directional_; }
  bool ImpactDirectional() const { return impact_directional_; }
  int16_t Speed() const { return speed_; }
  int32_t TargetX() const { return target_x_; }
  int32_t TargetY() const { return target_y_; }
  int32_t PX() const { return px_; }
  int32_t PY() const { return py_; }
  uint32_t StateStart() const { return state_start_; }
  uint8_t State() const { return state_; }
  int32_t Life() const { return life_; }
  int32_t Frame() const { return frame_; }
  bool Locked() const { return locked_; }
  uint16_t Heading() const { return heading_; }
  uint16_t HeadingDir() const { return heading_dir_; }
  const TAppearance& Appearance() const { return appearance_; }
  TOrv2ImageLib* LaunchLibrary() const { return launch_library_; }
  TOrv2ImageLib* FlightLibrary() const { return flight_library_; }
  TOrv2ImageLib* ImpactLibrary() const { return impact_library_; }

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
  int32_t trail_length_ = 0;
  int32_t trail_fade_ = 0;
  std::array<TTrailPoint, kTrailSize> trail_{};
  bool launch_directional_ = false;
  bool flight_directional_ = false;
  bool impact_directional_ = false;
  int16_t speed_ = 0;
  int32_t target_x_ = 0;
  int32_t target_y_ = 0;
  int32_t px_ = 0;
  int32_t py_ = 0;
  uint32_t state_start_ = 0;
  uint8_t state_ = kLaunch;
  int32_t life_ = kMissileLife;
  int32_t frame_ = 0;
  bool locked_ = false;
  uint16_t heading_ = 0;
  uint16_t heading_dir_ = 0;
  TAppearance appearance_;
  TOrv2ImageLib* launch_library_ = nullptr;
  TOrv2ImageLib* flight_library_ = nullptr;
  TOrv2ImageLib* impact_library_ = nullptr;
};

// A library holds eight directions of ten frames when one of its images 10..19 is wider than 4.
bool IsDirectionalLibrary(const TOrv2ImageLib* library);

}  // namespace vh
