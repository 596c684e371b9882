#include "same_work_frame.h"

#include "reference_rows.h"

#include <algorithm>
#include <cstring>

namespace vh::bench {
namespace {

constexpr int32_t kW = 640, kH = 360;

SDL_Surface* SurfaceOf(const TOrv2Image& image, bool keyed) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, image.Width(), image.Height(), 16, SDL_PIXELFORMAT_RGB555);
  for (int32_t y = 0; y < image.Height(); ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, image.Bits() + y * image.Width(),
                static_cast<size_t>(image.Width()) * 2);
  if (keyed) {
    SDL_SetColorKey(s, SDL_TRUE, 0);
    SDL_SetSurfaceRLE(s, 1);
  }
  return s;
}

// Keyed copy of a row: source 0 is skipped, the key shades the target, the rest is copied.
// Panels and bubbles are mostly key, so every pixel looks its shade up and none branches.
void KeyedRow(uint16_t* d, const uint16_t* s, int32_t n, uint16_t key, const uint16_t* table) {
  for (int32_t i = 0; i < n; ++i) {
    const uint16_t sp = s[i], dp = d[i], shaded = table[dp];
    d[i] = sp == 0 ? dp : sp == key ? shaded : sp;
  }
}

}  // namespace

SameWorkFrame::SameWorkFrame(const BusyFrameData& data, BusyScene& scene)
    : data_(data), scene_(scene), light_(static_cast<size_t>(kW) * kH) {
  view_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB555);
  screen_ = SDL_CreateRGBSurfaceWithFormat(0, kW, 480, 16, SDL_PIXELFORMAT_RGB555);
  for (const auto& tile : data.tiles) tiles_.push_back(SurfaceOf(*tile, false));
  for (const auto& body : data.bodies) {
    bodies_.push_back(SurfaceOf(*body, true));
    std::vector<Extent>& rows = extents_.emplace_back();
    for (int32_t y = 0; y < body->Height(); ++y) {
      const uint16_t* row = body->Bits() + y * body->Width();
      Extent e{body->Width(), 0};
      for (int32_t x = 0; x < body->Width(); ++x)
        if (row[x] != 0) e = {std::min(e.first, x), x + 1};
      rows.push_back(e);
    }
  }
  for (int i = 12; i <= 15; ++i)
    if (const TOrv2Image* image = scene.scene.FrameImages().GetImage(i))
      decorations_[i] = SurfaceOf(*image, i >= 14);
  for (int32_t size : {160, 240}) stamps_.push_back(RoundStamp(size));
}

SameWorkFrame::~SameWorkFrame() {
  for (SDL_Surface* s : tiles_) SDL_FreeSurface(s);
  for (SDL_Surface* s : bodies_) SDL_FreeSurface(s);
  for (SDL_Surface* s : decorations_) SDL_FreeSurface(s);
  SDL_FreeSurface(view_);
  SDL_FreeSurface(screen_);
}

void SameWorkFrame::Blended(int image, int32_t x, int32_t y, int32_t percent) {
  const TOrv2Image& body = *data_.bodies[static_cast<size_t>(image)];
  const Clip c(x, y, body.Width(), body.Height());
  if (c.Empty()) return;
  const std::vector<Extent>& extents = extents_[static_cast<size_t>(image)];
  auto* pixels = static_cast<uint16_t*>(view_->pixels);
  for (int32_t row = c.y0; row < c.y1; ++row) {
    // Only the part of the row between its first and last drawn pixel.
    const Extent e = extents[static_cast<size_t>(row - y)];
    const int32_t x0 = std::max(c.x0, x + e.first), x1 = std::min(c.x1, x + e.end);
    if (x0 >= x1) continue;
    LightenRow(pixels + row * kW + x0, body.Bits() + (row - y) * body.Width() + (x0 - x), x1 - x0,
               static_cast<uint16_t>(percent));
  }
}

void SameWorkFrame::Keyed(const TOrv2Image& image, int32_t x, int32_t y, uint16_t key,
                          const uint16_t* table) {
  const Clip c(x, y, image.Width(), image.Height());
  if (c.Empty()) return;
  auto* pixels = static_cast<uint16_t*>(view_->pixels);
  for (int32_t row = c.y0; row < c.y1; ++row)
    KeyedRow(pixels + row * kW + c.x0, image.Bits() + (row - y) * image.Width() + (c.x0 - x),
             c.x1 - c.x0, key, table);
}

void SameWorkFrame::Stamps() {
  std::memset(light_.data(), 7, light_.size());
  for (const Placement& p : data_.lights) {
    const int32_t size = p.light_class == 1 ? 160 : 240;
    const uint8_t* stamp = stamps_[p.light_class - 1].data();
    const int32_t left = p.x - size / 2, top = p.y - size / 2;
    const Clip c(left, top, size, size);
    if (c.Empty()) continue;
    for (int32_t y = c.y0; y < c.y1; ++y)
      MinRow(light_.data() + y * kW + c.x0, stamp + (y - top) * size + (c.x0 - left), c.x1 - c.x0);
  }
}

// Level 7: light value L takes table L, 0 keeps the pixel.
void SameWorkFrame::Darken() {
  const uint16_t* table[256] = {};
  for (int k = 1; k < 8; ++k) table[k] = data_.tables.Table(k).data();
  DarkenByRuns(static_cast<uint16_t*>(view_->pixels), light_.data(), light_.size(), table);
}

void SameWorkFrame::Frame() {
  SDL_FillRect(view_, nullptr, 0);
  for (const Placement& p : data_.ground) {
    SDL_Rect at{p.x, p.y, 32, 24};
    SDL_BlitSurface(tiles_[p.image], nullptr, view_, &at);
  }
  for (int i = 0; i < kBodies; ++i) {
    const Placement& p = data_.placed[i];
    const TOrv2Image& body = *data_.bodies[p.image];
    const int32_t x = p.x + body.OffsetX, y = p.y + body.OffsetY;
    if (i < kBlendedBodies) {
      Blended(p.image, x, y, 50);  // the scene's bodies are blended at level 50
    } else {
      SDL_Rect at{x, y, body.Width(), body.Height()};
      SDL_BlitSurface(bodies_[p.image], nullptr, view_, &at);
    }
  }
  Stamps();
  const uint16_t* shade = data_.tables.Table(2).data();
  for (int i = 0; i < kBubbles; ++i) {
    const TOrv2Image& bubble = scene_.bubble_images[i];
    Keyed(bubble, data_.bubbles[i].x + bubble.OffsetX, data_.bubbles[i].y + bubble.OffsetY, 0x56B5,
          shade);
  }
  Darken();
  scene_.menu.Render();
  if (scene_.menu.Shown())
    Keyed(scene_.menu.Panel(), scene_.menu.PanelX(), scene_.menu.PanelY(), 0x0421, shade);
  const SDL_Rect at[] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {632, 0, 0, 0}, {0, 0, 0, 0}};
  const int order[] = {13, 12, 12, 14};
  for (int i = 0; i < 4; ++i) {
    SDL_Rect to = at[i];
    if (decorations_[order[i]] != nullptr)
      SDL_BlitSurface(decorations_[order[i]], nullptr, view_, &to);
  }
  if (SDL_Surface* right = decorations_[15]) {
    SDL_Rect to{kW - right->w, 0, 0, 0};
    SDL_BlitSurface(right, nullptr, view_, &to);
  }
  SDL_Rect top{0, 0, kW, kH};
  SDL_BlitSurface(view_, nullptr, screen_, &top);
}

}  // namespace vh::bench
