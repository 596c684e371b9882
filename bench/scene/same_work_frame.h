#pragma once
// The busy frame built with SDL doing the scene's whole work: ground, bodies (20 of them with
// the lighten blend), light stamps, speech bubbles, the darkness pass, the overlay menu, the
// frame decorations and the hand-over to a 640 x 480 screen. The loops SDL has no blit for are
// written as a careful engineer writes them: clipped once, row pointers, branch-free bodies
// built for the machine's widest vectors, and a darkness look-up that takes a run of equal
// light values through one table. Its screen equals the scene's pixel for pixel.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "busy_frame_fixture.h"

namespace vh::bench {

class SameWorkFrame {
 public:
  // Takes the bubbles, the menu and the decorations of scene (which keeps them).
  SameWorkFrame(const BusyFrameData& data, BusyScene& scene);
  ~SameWorkFrame();
  SameWorkFrame(const SameWorkFrame&) = delete;
  SameWorkFrame& operator=(const SameWorkFrame&) = delete;

  void Frame();
  const uint16_t* Screen() const { return static_cast<const uint16_t*>(screen_->pixels); }

 private:
  // Blends data.bodies[image] with its top-left at (x, y).
  void Blended(int image, int32_t x, int32_t y, int32_t percent);
  void Keyed(const TOrv2Image& image, int32_t x, int32_t y, uint16_t key, const uint16_t* table);
  void Stamps();
  void Darken();

  const BusyFrameData& data_;
  BusyScene& scene_;
  SDL_Surface* view_ = nullptr;
  SDL_Surface* screen_ = nullptr;
  std::vector<SDL_Surface*> tiles_, bodies_;
  struct Extent {
    int32_t first, end;  // the first drawn pixel of a row and one past its last
  };
  std::vector<std::vector<Extent>> extents_;  // of each body, per row
  SDL_Surface* decorations_[16] = {};
  std::vector<uint8_t> light_;
  std::vector<std::vector<uint8_t>> stamps_;
};

}  // namespace vh::bench
