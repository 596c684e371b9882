#pragma once
#include <array>
#include <string>

#include "gfx/orv2_image.h"
#include "world/creature_loop.h"
#include "world/world_context.h"
#include "world/zn_basic.h"

namespace vh {

// A monster: loops one of ten frame ranges of its sprite; type 60 switches the range and
// restarts it at its first image.
class TZnObjectMonster : public TZnBasic {
 public:
  TZnObjectMonster(WorldContext& context, std::string name, ObjectId id, uint16_t dir, uint16_t x,
                   uint16_t y, const TAppearance& look, uint16_t frame_delay,
                   const std::array<uint8_t, 20>& table);

  bool Update(uint32_t now) override;
  void Draw(bool highlight) override;
  bool HitTest(int32_t px, int32_t py) override;
  void RouteAction(int type, uint16_t dir, const ActionParams& params, const TAppearance& look,
                   uint16_t x, uint16_t y) override;
  uint8_t SpriteKind() const override { return Appearance.SpriteKind; }

  CreatureLoop Loop;
  TAppearance Appearance;

 private:
  WorldContext& context_;
};

// A non-player character: the monster's frame loop (type 60 changes only the range, the frame
// counts on) and speech bubbles.
class TZnNPC : public TZnBasic {
 public:
  TZnNPC(WorldContext& context, std::string name, ObjectId id, uint16_t dir, uint16_t x, uint16_t y,
         const TAppearance& look, uint16_t frame_delay, const std::array<uint8_t, 20>& table);

  bool Update(uint32_t now) override;
  void Draw(bool highlight) override;
  void DrawOverlay() override;
  bool HitTest(int32_t px, int32_t py) override;
  void RouteAction(int type, uint16_t dir, const ActionParams& params, const TAppearance& look,
                   uint16_t x, uint16_t y) override;
  uint8_t SpriteKind() const override { return Appearance.SpriteKind; }
  const TOrv2Image& BubbleImage() const { return bubble_; }

  std::string SpeechText;
  uint32_t SpeechStart = 0;
  CreatureLoop Loop;
  TAppearance Appearance;

 private:
  WorldContext& context_;
  TOrv2Image bubble_{200, 200};
};

}  // namespace vh
