#include "busy_frame_fixture.h"

#include <algorithm>

#include "data/atz_writer.h"
#include "data/byte_writer.h"
#include "gfx/pixel_format.h"
#include "scene/light_table.h"
#include "text/font_writer.h"

namespace vh::bench {
namespace {

std::unique_ptr<TOrv2Image> Filled(int32_t w, int32_t h, uint16_t color) {
  auto image = std::make_unique<TOrv2Image>(w, h);
  image->Clear(color);
  return image;
}

// A diamond silhouette filling half of a 100 x 140 box, with shaded rows.
std::unique_ptr<TOrv2Image> Body(int variant) {
  auto body = std::make_unique<TOrv2Image>(100, 140, -50, -120);
  for (int32_t y = 0; y < 140; ++y)
    for (int32_t x = 0; x < 100; ++x) {
      // Doubled coordinates keep the centre (49.5, 69.5) in whole numbers. The corner (0, 0) gives
      // 99 * 140 + 139 * 100 = 27760, above 14000, and is skipped; (49, 69) gives 240 and is
      // painted.
      const int32_t dx = std::abs(2 * x - 99), dy = std::abs(2 * y - 139);
      if (dx * 140 + dy * 100 > 100 * 140) continue;
      // Blue is at least 10, so no painted pixel is 0, the value the SDL reference keys as
      // transparent.
      body->SetPixel(x, y, RGB555((variant * 5 + y / 8) % 32, (x / 4) % 32, 10 + variant));
    }
  body->PrepareSpans();
  return body;
}

// Light level by squared distance from the centre: 0 in the middle, capped at 7. With r = 80, 40
// pixels out gives 1600 * 8 / 6400 = 2, and the rim gives 8, cut to 7. The SDL reference builds
// its stamps with the same formula, so change both together.
TOrvImage RadialStamp(int32_t w, int32_t h) {
  TOrvImage stamp(w, h);
  const int64_t r = std::min(w, h) / 2;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const int64_t dx = x - w / 2, dy = y - h / 2;
      stamp.Bits()[y * stamp.Width() + x] =
          static_cast<uint8_t>(std::min<int64_t>((dx * dx + dy * dy) * 8 / (r * r), 7));
    }
  return stamp;
}

std::vector<uint8_t> Library(std::vector<std::unique_ptr<TOrv2Image>> images) {
  TOrv2ImageLib lib;
  for (auto& image : images) lib.Add(std::move(image));
  return WriteAtz1(lib);
}

MemoryFileSource SceneFiles() {
  MemoryFileSource files;
  EngFontWriter eng;
  EngFontWriter::Glyph glyph{};
  for (size_t r = 2; r < 14; ++r) glyph[r] = static_cast<uint8_t>(0x3C ^ (r & 1 ? 0x42 : 0));
  for (int v = 0x21; v < 0x7F; ++v) eng.SetGlyph(static_cast<uint8_t>(v), glyph);
  files.Put("Eng.Fnt", eng.Bytes());
  files.Put("Han.Fnt", HanFontWriter().Bytes());
  files.Put("WinToSan.Tbl", CodeTableWriter().Bytes());
  std::vector<std::unique_ptr<TOrv2Image>> pieces;
  for (int i = 0; i <= 20; ++i) pieces.push_back(Filled(12, 12, i == 15 ? 0x56B5 : 0x2108 + i));
  files.Put("bubble.atz", Library(std::move(pieces)));
  std::vector<std::unique_ptr<TOrv2Image>> frame;
  // The order counts: twelve small pictures come first, so the larger ones follow as 12 to 15,
  // counted from 0.
  for (int i = 0; i < 12; ++i) frame.push_back(Filled(4, 4, 1));
  frame.push_back(Filled(8, 360, RGB555(10, 10, 12)));
  frame.push_back(Filled(640, 4, RGB555(12, 12, 14)));
  frame.push_back(Filled(32, 32, RGB555(31, 28, 0)));
  frame.push_back(Filled(32, 32, RGB555(31, 28, 0)));
  files.Put("ect.atz", Library(std::move(frame)));
  files.Put("Grid1.Tbl", WriteLightTable(RadialStamp(160, 160)));
  files.Put("Grid2.Tbl", WriteLightTable(RadialStamp(240, 240)));
  files.Put("Grid3.Tbl", WriteLightTable(RadialStamp(640, 360)));
  return files;
}

}  // namespace

BusyFrameData::BusyFrameData(TableShape shape) {
  for (int i = 0; i < 4; ++i) {
    auto tile = Filled(32, 24, RGB555(4 + i, 14 + 2 * i, 6));
    tile->FillRect(0, 0, 32, 1, RGB555(10, 10, 10));
    tiles.push_back(std::move(tile));
  }
  for (int i = 0; i < 8; ++i) bodies.push_back(Body(i));
  for (int y = 0; y < kGroundRows; ++y)
    for (int x = 0; x < kGroundColumns; ++x)
      ground.push_back({32 * x, 24 * y, (x * 7 + y * 3) % 4, 0});
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 8) % range);
  };
  for (int i = 0; i < kBodies; ++i) {
    const int32_t light = i < kLights ? 1 + i % 2 : 0;
    placed.push_back({next(680) - 20, next(420) + 20, i % 8, light});
    if (i < kLights) lights.push_back(placed.back());
  }
  for (int i = 0; i < kBubbles; ++i) bubbles.push_back({80 + 110 * i, 140 + 30 * i, 0, 0});
  const bool split = shape == TableShape::kFieldSplitting;
  for (int k = 1; k <= 7; ++k)
    tables.Edit(k, [k, split](DarkTable& t) {
      for (uint32_t p = 0; p < 65536; ++p) {
        const Rgb5 c = SplitRGB555(static_cast<uint16_t>(p));
        if (split) {
          t[p] = RGB555(c.R * (8 - k) / 8, c.G * (8 - k) / 8, c.B * (8 - k) / 8);
          continue;
        }
        // Darker and greyer: each field moves towards the pixel's grey by k eighths.
        const int grey = (c.R * 5 + c.G * 9 + c.B * 2) / 16;
        auto field = [&](int v) { return (v * (8 - k) + grey * k) * (10 - k) / 80; };
        t[p] = RGB555(field(c.R), field(c.G), field(c.B));
      }
    });
}

BusyScene::BusyScene(const BusyFrameData& frame_data)
    : data(frame_data), files(SceneFiles()), screen(640 * 480) {
  hangul.Loaded(files, dialogs);
  scene.Create(files, dialogs);
  scene.SetMenu(&menu);
  scene.SetDarkness(kDarkness);
  for (int i = 0; i < 4; ++i) items.Add(Filled(28, 28, RGB555(20 + i, 5, 5)));
  menu.SetItemLibrary(&items);
  MenuMessage message;
  message.MenuId = 1;
  message.IconCount = 16;
  message.TitleColor = 0x7FFF;
  message.TextColor = 0x03E0;
  message.Duration = 60000;  // ms
  for (size_t i = 0; i < message.Icons.size(); ++i) message.Icons[i] = static_cast<uint16_t>(i % 4);
  message.Title = "Merchant";
  message.Description = "sword,shield,helmet,boots of speed and more";
  menu.Show(message);
  menu.Hover(65, 75);
  const char* texts[kBubbles] = {"hello there", "buy my wares, cheap and fine", "no",
                                 "where is the inn around here?",
                                 "a very long sentence "
                                 "that will not fit on a single line of the bubble at all"};
  for (int i = 0; i < kBubbles; ++i) {
    scene.ComposeBubble(&bubble_images[i], texts[i]);
    bubble_images[i].OffsetX = -bubble_images[i].Width() / 2;
    bubble_images[i].OffsetY = -bubble_images[i].Height();
  }
}

void BusyScene::Frame() {
  scene.BeginFrame();
  for (const Placement& p : data.ground)
    scene.DrawSprite(p.x, p.y, data.tiles[p.image].get(), false, 0);
  for (int i = 0; i < kBodies; ++i) {
    const Placement& p = data.placed[i];
    const TOrv2Image* body = data.bodies[p.image].get();
    if (i < kBlendedBodies) {
      scene.DrawBlended(p.x, p.y, body, 50, p.light_class);
    } else {
      scene.DrawSprite(p.x, p.y, body, true, p.light_class);
    }
  }
  for (int i = 0; i < kBubbles; ++i)
    scene.DrawBubble(data.bubbles[i].x, data.bubbles[i].y, &bubble_images[i]);
  scene.FinishFrame();
  scene.Present(screen);
}

}  // namespace vh::bench
