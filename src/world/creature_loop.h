#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "gfx/orv2_image.h"

namespace vh {

class TOrv2ImageLib;
class WorldCanvas;

// Animation n of a monster or NPC: images First .. First + Count - 1 of its library.
struct TAnimRange {
  uint8_t First = 0;
  uint8_t Count = 0;
};

inline constexpr int kCreatureAnimations = 10;

// The frame loop monsters and NPCs share: one of ten image ranges of a preloaded library,
// looped at a fixed delay. Animation numbers of 10 or more name no range and are ignored.
struct CreatureLoop {
  // table: the 20 bytes of the creating message, (First, Count) per animation.
  CreatureLoop(TOrv2ImageLib* library, uint8_t animation, uint16_t frame_delay,
               const std::array<uint8_t, 20>& table);

  // Advances one frame when more than FrameDelay ms have passed; true when it did.
  bool Advance(uint32_t now);
  // Switches the looped animation; restart puts Frame on the new range's first image.
  void Switch(uint8_t animation, bool restart);
  const TOrv2Image* CurrentImage() const;
  // Draws the frame (outlined and labelled when highlighted) for the object on cell (x, y).
  void Draw(WorldCanvas& canvas, int32_t x, int32_t y, bool highlight, std::string_view name);
  bool HitTest(int32_t x, int32_t y, int32_t px, int32_t py) const;

  int32_t Frame = 0;
  TOrv2ImageLib* Library = nullptr;
  uint32_t LastAdvance = 0;
  std::array<TAnimRange, kCreatureAnimations> AnimTable{};
  uint16_t Animation = 0;
  uint16_t FrameDelay = 0;
  TOrv2Image ComposedImage{104, 144};
};

}  // namespace vh
