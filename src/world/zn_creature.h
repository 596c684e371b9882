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
  uint8_t SpriteKind() const override { return appearance_.SpriteKind; }

  // The frame loop and the looks; only the monster itself changes them.
  const CreatureLoop& Loop() const { return loop_; }
  const TAppearance& Appearance() const { return appearance_; }

 private:
  WorldContext& context_;
  CreatureLoop loop_;
  TAppearance appearance_;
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
  uint8_t SpriteKind() const override { return appearance_.SpriteKind; }
  const TOrv2Image& BubbleImage() const { return bubble_; }

  // The speech, the frame loop and the looks; only the NPC itself changes them.
  const std::string& SpeechText() const { return speech_text_; }
  uint32_t SpeechStart() const { return speech_start_; }
  const CreatureLoop& Loop() const { return loop_; }
  const TAppearance& Appearance() const { return appearance_; }
  // Counts the frame delay from now, as if a frame had just been shown (tests of the delay).
  void SetLastAdvanceForTesting(uint32_t now) { loop_.LastAdvance = now; }

 private:
  WorldContext& context_;
  TOrv2Image bubble_{0, 0};  // sized to its text while shown
  std::string speech_text_;
  uint32_t speech_start_ = 0;
  CreatureLoop loop_;
  TAppearance appearance_;
};

}  // namespace vh
