#pragma once
// The reference busy frame: 25 x 17 ground cells, 100 bodies of about 100 x 140 (half of each
// transparent, 20 of them blended), 5 speech bubbles, darkness level 7 with 30 light stamps and
// the overlay menu shown.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/memory_file_source.h"
#include "data/orv2_image_lib.h"
#include "gfx/dark_tables.h"
#include "gfx/orv2_image.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/recording_dialogs.h"
#include "scene/back_screen.h"
#include "scene/menu_class.h"
#include "text/hangul.h"

namespace vh::bench {

inline constexpr int kGroundColumns = 25;
inline constexpr int kGroundRows = 17;
inline constexpr int kBodies = 100;
inline constexpr int kBlendedBodies = 20;
inline constexpr int kBubbles = 5;
inline constexpr int kLights = 30;
inline constexpr int kDarkness = 7;

struct Placement {
  int32_t x, y;  // world pixels
  int image;     // index into the images
  int32_t light_class;
};

// How the darkening tables darken: each colour field on its own (the demo's tables, which the
// darkness pass can take a field at a time), or towards grey, where each field of the result
// depends on all three fields of the pixel (tables the pass must look up pixel by pixel).
enum class TableShape { kFieldSplitting, kNotSplitting };

// Pictures and positions shared by the scene's frame and the reference frame.
struct BusyFrameData {
  explicit BusyFrameData(TableShape shape = TableShape::kFieldSplitting);
  std::vector<std::unique_ptr<TOrv2Image>> tiles;   // 32 x 24, opaque
  std::vector<std::unique_ptr<TOrv2Image>> bodies;  // about 100 x 140, half transparent
  std::vector<Placement> ground;
  std::vector<Placement> placed;   // kBodies, the first kBlendedBodies blended
  std::vector<Placement> bubbles;  // positions only
  std::vector<Placement> lights;   // kLights with classes 1 and 2
  DarkTables tables;
};

// The scene composer set up for the busy frame.
struct BusyScene {
  explicit BusyScene(const BusyFrameData& data);
  // One whole frame: compose and hand over to the screen.
  void Frame();

  const BusyFrameData& data;
  MemoryFileSource files;
  RecordingDialogs dialogs;
  FakeClock clock{1000};
  THangul hangul;
  TMenuClass menu{clock, hangul};
  TOrv2ImageLib items;
  TBackScreen scene{hangul, data.tables};
  std::array<TOrv2Image, kBubbles> bubble_images{TOrv2Image(200, 200), TOrv2Image(200, 200),
                                                 TOrv2Image(200, 200), TOrv2Image(200, 200),
                                                 TOrv2Image(200, 200)};
  std::vector<uint16_t> screen;
};

}  // namespace vh::bench
