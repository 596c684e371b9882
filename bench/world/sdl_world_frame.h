#pragma once
// The world frame built with SDL: replays a recorded draw list (ground, objects, shadows,
// missiles, light stamps) and then does the rest of the scene's frame (darkness pass, frame
// decorations, hand-over to a 640 x 480 screen). Pictures drawn with transparency are RLE
// colour-keyed surfaces; shadows are an RLE colour-keyed surface of their drawn pixels plus
// the runs of their shadow pixels (an RLE mask) that shade the view; the loops SDL has no
// blit for (lighten blend, light stamps, darkness) are clipped once, walk row pointers and are
// built for the machine's widest vectors.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "draw_list.h"

namespace vh {
class DarkTables;
class TBackScreen;
}  // namespace vh

namespace vh::bench {

class SdlWorldFrame {
 public:
  // Prepares every picture of calls; scene gives the light stamps, the decorations and the
  // darkness level, which stay as they are.
  SdlWorldFrame(const std::vector<DrawCall>& calls, TBackScreen& scene, const DarkTables& tables);
  ~SdlWorldFrame();
  SdlWorldFrame(const SdlWorldFrame&) = delete;
  SdlWorldFrame& operator=(const SdlWorldFrame&) = delete;

  void Frame();
  // Row y of the 640 x 480 screen.
  const uint16_t* ScreenRow(int32_t y) const {
    return reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(screen_->pixels) +
                                             y * screen_->pitch);
  }

 private:
  struct Run {
    int32_t row, first, count;  // image pixels [first, first + count) of row
  };
  struct Extent {
    int32_t first, end;  // the first drawn pixel of a row and one past its last
  };
  struct Prepared {
    SDL_Surface* opaque = nullptr;
    SDL_Surface* keyed = nullptr;  // transparent draws; shadows: the pixels copied
    std::vector<Extent> extents;   // blended draws
    std::vector<Run> shade;        // shadows: the runs of shadow pixels
  };
  Prepared& Prepare(const DrawCall& call);
  void Blit(SDL_Surface* surface, int32_t x, int32_t y);
  void Blended(const DrawCall& call, const Prepared& p);
  void Shade(const DrawCall& call, const Prepared& p);
  void Stamp(const DrawCall& call);
  void Darken();

  const std::vector<DrawCall>& calls_;
  std::unordered_map<const TOrv2Image*, Prepared> prepared_;
  std::vector<const Prepared*> order_;  // the prepared picture of each call (null for lights)
  SDL_Surface* view_ = nullptr;
  SDL_Surface* screen_ = nullptr;
  SDL_Surface* decorations_[16] = {};
  const uint16_t* shadow_table_ = nullptr;
  const uint16_t* dark_[256] = {};  // the table of each light value, null where pixels stay
  bool darkness_on_ = false;
  struct Grid {
    const uint8_t* bits = nullptr;
    int32_t width = 0, height = 0;
  } grids_[4];
  std::vector<uint8_t> light_;
};

}  // namespace vh::bench
