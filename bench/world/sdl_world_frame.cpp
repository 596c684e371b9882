#include "sdl_world_frame.h"

#include "reference_rows.h"

#include <algorithm>
#include <cstring>

#include "gfx/dark_tables.h"
#include "scene/back_screen.h"

namespace vh::bench {
namespace {

constexpr int32_t kW = 640, kH = 360;
constexpr uint16_t kShadowKey = 0x0421;

// A copy of image as an RGB555 surface; except_key drops its shadow pixels (to 0).
SDL_Surface* SurfaceOf(const TOrv2Image& image, bool keyed, bool except_key = false) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, image.Width(), image.Height(), 16, SDL_PIXELFORMAT_RGB555);
  for (int32_t y = 0; y < image.Height(); ++y) {
    auto* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    const uint16_t* from = image.Bits() + y * image.Width();
    for (int32_t x = 0; x < image.Width(); ++x)
      row[x] = except_key && from[x] == kShadowKey ? 0 : from[x];
  }
  if (keyed) {
    SDL_SetColorKey(s, SDL_TRUE, 0);
    SDL_SetSurfaceRLE(s, 1);
  }
  return s;
}

}  // namespace

SdlWorldFrame::SdlWorldFrame(const std::vector<DrawCall>& calls, TBackScreen& scene,
                             const DarkTables& tables)
    : calls_(calls), light_(static_cast<size_t>(kW) * kH) {
  view_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB555);
  screen_ = SDL_CreateRGBSurfaceWithFormat(0, kW, 480, 16, SDL_PIXELFORMAT_RGB555);
  SDL_FillRect(screen_, nullptr, 0);
  for (const DrawCall& call : calls) order_.push_back(call.image ? &Prepare(call) : nullptr);
  for (int i = 12; i <= 15; ++i)
    if (const TOrv2Image* image = scene.FrameImages().GetImage(i))
      decorations_[i] = SurfaceOf(*image, i >= 14);
  for (int k = 1; k <= 3; ++k) {
    const TOrvImage* grid = scene.LightGrid(k);
    grids_[k] = {grid->Bits(), grid->Width(), grid->Height()};
  }
  shadow_table_ = tables.Table(3).data();
  const int level = scene.DarknessLevel();
  darkness_on_ = level != 0;
  for (int l = 0; l < 8; ++l)  // other light values leave their pixels
    if (const int k = DarkStep(level, l); k != 0) dark_[l] = tables.Table(k).data();
}

SdlWorldFrame::~SdlWorldFrame() {
  for (auto& [image, p] : prepared_) {
    SDL_FreeSurface(p.opaque);
    SDL_FreeSurface(p.keyed);
  }
  for (SDL_Surface* s : decorations_) SDL_FreeSurface(s);
  SDL_FreeSurface(view_);
  SDL_FreeSurface(screen_);
}

SdlWorldFrame::Prepared& SdlWorldFrame::Prepare(const DrawCall& call) {
  const TOrv2Image& image = *call.image;
  Prepared& p = prepared_[call.image];
  switch (call.kind) {
    case DrawCall::kOpaque:
      if (p.opaque == nullptr) p.opaque = SurfaceOf(image, false);
      break;
    case DrawCall::kTransparent:
      if (p.keyed == nullptr) p.keyed = SurfaceOf(image, true);
      break;
    case DrawCall::kBlended:
      if (!p.extents.empty()) break;
      for (int32_t y = 0; y < image.Height(); ++y) {
        const uint16_t* row = image.Bits() + y * image.Width();
        Extent e{image.Width(), 0};
        for (int32_t x = 0; x < image.Width(); ++x)
          if (row[x] != 0) e = {std::min(e.first, x), x + 1};
        p.extents.push_back(e);
      }
      break;
    case DrawCall::kShadowed:
      if (p.keyed != nullptr) break;
      p.keyed = SurfaceOf(image, true, true);
      for (int32_t y = 0; y < image.Height(); ++y) {
        const uint16_t* row = image.Bits() + y * image.Width();
        for (int32_t x = 0; x < image.Width();) {
          if (row[x] != kShadowKey) {
            ++x;
            continue;
          }
          const int32_t first = x;
          while (x < image.Width() && row[x] == kShadowKey) ++x;
          p.shade.push_back({y, first, x - first});
        }
      }
      break;
    case DrawCall::kLight:
      break;
  }
  return p;
}

void SdlWorldFrame::Blit(SDL_Surface* surface, int32_t x, int32_t y) {
  SDL_Rect at{x, y, surface->w, surface->h};
  SDL_BlitSurface(surface, nullptr, view_, &at);
}

void SdlWorldFrame::Blended(const DrawCall& call, const Prepared& p) {
  const TOrv2Image& image = *call.image;
  const Clip c(call.x, call.y, image.Width(), image.Height());
  if (c.Empty()) return;
  auto* pixels = static_cast<uint16_t*>(view_->pixels);
  for (int32_t row = c.y0; row < c.y1; ++row) {
    // Only the part of the row between its first and last drawn pixel.
    const Extent e = p.extents[static_cast<size_t>(row - call.y)];
    const int32_t x0 = std::max(c.x0, call.x + e.first), x1 = std::min(c.x1, call.x + e.end);
    if (x0 >= x1) continue;
    LightenRow(pixels + row * kW + x0,
               image.Bits() + (row - call.y) * image.Width() + (x0 - call.x), x1 - x0,
               static_cast<uint16_t>(call.level));
  }
}

void SdlWorldFrame::Shade(const DrawCall& call, const Prepared& p) {
  auto* pixels = static_cast<uint16_t*>(view_->pixels);
  const uint16_t* table = shadow_table_;
  for (const Run& run : p.shade) {
    const int32_t y = call.y + run.row;
    if (y < 0 || y >= kH) continue;
    const int32_t x0 = std::max(0, call.x + run.first);
    const int32_t x1 = std::min(kW, call.x + run.first + run.count);
    uint16_t* d = pixels + y * kW;
    for (int32_t x = x0; x < x1; ++x) d[x] = table[d[x]];
  }
}

void SdlWorldFrame::Stamp(const DrawCall& call) {
  const Grid& g = grids_[call.level];
  const Clip c(call.x, call.y, g.width, g.height);
  if (c.Empty()) return;
  for (int32_t y = c.y0; y < c.y1; ++y)
    MinRow(light_.data() + y * kW + c.x0, g.bits + (y - call.y) * g.width + (c.x0 - call.x),
           c.x1 - c.x0);
}

void SdlWorldFrame::Darken() {
  DarkenByRuns(static_cast<uint16_t*>(view_->pixels), light_.data(), light_.size(), dark_);
}

void SdlWorldFrame::Frame() {
  SDL_FillRect(view_, nullptr, 0);
  if (darkness_on_) std::memset(light_.data(), 7, light_.size());
  for (size_t i = 0; i < calls_.size(); ++i) {
    const DrawCall& call = calls_[i];
    const Prepared* p = order_[i];
    switch (call.kind) {
      case DrawCall::kOpaque:
        Blit(p->opaque, call.x, call.y);
        break;
      case DrawCall::kTransparent:
        Blit(p->keyed, call.x, call.y);
        break;
      case DrawCall::kBlended:
        Blended(call, *p);
        break;
      case DrawCall::kShadowed:
        Blit(p->keyed, call.x, call.y);
        Shade(call, *p);
        break;
      case DrawCall::kLight:
        Stamp(call);
        break;
    }
  }
  if (darkness_on_) Darken();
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
