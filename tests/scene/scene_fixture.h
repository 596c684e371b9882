#pragma once
// Fixtures of the scene tests: hand-made image libraries, light stamps, fonts and darkening
// tables, built with the writers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/atz_writer.h"
#include "data/memory_file_source.h"
#include "data/orv2_image_lib.h"
#include "gfx/dark_tables.h"
#include "gfx/orv2_image.h"
#include "gfx/orv_image.h"
#include "gfx/pixel_format.h"
#include "platform/fake/recording_dialogs.h"
#include "scene/back_screen.h"
#include "scene/light_table.h"
#include "text/font_fixture.h"
#include "text/hangul.h"

namespace vh::test {

inline std::unique_ptr<TOrv2Image> Filled(int32_t w, int32_t h, uint16_t color, int32_t ox = 0,
                                          int32_t oy = 0) {
  auto image = std::make_unique<TOrv2Image>(w, h, ox, oy);
  image->Clear(color);
  return image;
}

// Bubble pieces 11..20: 12 x 12 in colours 0x0100 + index; 15, the background, in the bubble
// key colour; the tail (20) is 8 x 12.
inline std::vector<uint8_t> BubbleLibraryBytes() {
  TOrv2ImageLib lib;
  for (int i = 0; i <= 20; ++i) {
    const uint16_t color = i == 15 ? kBubbleKey : static_cast<uint16_t>(0x0100 + i);
    lib.Add(Filled(i == 20 ? 8 : 12, 12, color));
  }
  return WriteAtz1(lib);
}

// Decorations 12..15: a 8 x 360 side bar, a 640 x 4 top bar, two 16 x 16 corners with a
// transparent centre.
inline std::vector<uint8_t> FrameLibraryBytes() {
  TOrv2ImageLib lib;
  for (int i = 0; i < 12; ++i) lib.Add(Filled(4, 4, 0x7C00));
  lib.Add(Filled(8, 360, RGB555(10, 10, 12)));
  lib.Add(Filled(640, 4, RGB555(12, 12, 14)));
  for (int i = 0; i < 2; ++i) {
    auto corner = Filled(16, 16, RGB555(31, 28, 0));
    corner->FillRect(4, 4, 12, 12, 0);
    lib.Add(std::move(corner));
  }
  return WriteAtz1(lib);
}

// A stamp whose light value grows with the distance from its centre, 0 there and 7 far out.
inline TOrvImage RadialStamp(int32_t w, int32_t h) {
  TOrvImage stamp(w, h);
  const int32_t r = std::min(w, h) / 2;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const int32_t dx = x - w / 2, dy = y - h / 2;
      const int64_t d2 = int64_t{dx} * dx + int64_t{dy} * dy;
      int32_t v = static_cast<int32_t>(d2 * 8 / (int64_t{r} * r));
      stamp.Bits()[y * stamp.Width() + x] = static_cast<uint8_t>(std::min(v, 7));
    }
  return stamp;
}

inline MemoryFileSource SceneFiles() {
  MemoryFileSource files = FontFiles(SetMarkingHanFont(), DotEngFont());
  files.Put("bubble.atz", BubbleLibraryBytes());
  files.Put("ect.atz", FrameLibraryBytes());
  files.Put("Grid1.Tbl", WriteLightTable(RadialStamp(160, 160)));
  files.Put("Grid2.Tbl", WriteLightTable(RadialStamp(240, 240)));
  files.Put("Grid3.Tbl", WriteLightTable(RadialStamp(640, 360)));
  return files;
}

// Table k maps every pixel to k: a darkened pixel tells which table it went through.
inline void MarkerTables(DarkTables& tables) {
  for (int k = 1; k <= 7; ++k)
    tables.Edit(k, [k](DarkTable& t) { t.fill(static_cast<uint16_t>(k)); });
}

// Table k takes k eighths off every component.
inline void ShadeTables(DarkTables& tables) {
  for (int k = 1; k <= 7; ++k)
    tables.Edit(k, [k](DarkTable& t) {
      for (uint32_t p = 0; p < 65536; ++p) {
        Rgb5 c = SplitRGB555(static_cast<uint16_t>(p));
        t[p] = RGB555(c.R * (8 - k) / 8, c.G * (8 - k) / 8, c.B * (8 - k) / 8);
      }
    });
}

// A scene composer loaded from the fixtures.
struct SceneRig {
  explicit SceneRig(bool shade = false) {
    if (shade) {
      ShadeTables(tables);
    } else {
      MarkerTables(tables);
    }
    hangul.Loaded(files, dialogs);
    scene.Create(files, dialogs);
  }
  MemoryFileSource files = SceneFiles();
  RecordingDialogs dialogs;
  DarkTables tables;
  THangul hangul;
  TBackScreen scene{hangul, tables};
};

}  // namespace vh::test
