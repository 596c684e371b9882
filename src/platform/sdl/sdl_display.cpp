#include "platform/sdl/sdl_display.h"

#include "platform/app_icon.h"
#include "platform/cp949.h"
#include "platform/ime/ime_client.h"
#include "platform/log.h"
#include "platform/sdl/frame_convert.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace vh {

namespace {

// The window's icon, the same picture as the installed icon files.
void SetWindowIcon(SDL_Window* window) {
  constexpr int kIconSize = 64;
  std::vector<uint8_t> rgba = DrawAppIcon(kIconSize);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), kIconSize, kIconSize, 32,
                                                         kIconSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// Bit c is set when pixels [32 c, 32 c + 32) of the two rows of kScreenWidth pixels differ;
// the chunks whose bits are set in known are not compared again.
uint32_t ChangedChunksPlain(const uint16_t* now, const uint16_t* was, uint32_t known) {
  constexpr int kChunkPixels = 32;
  uint32_t changed = 0;
  for (int c = 0; c < kScreenWidth / kChunkPixels; ++c) {
    if ((known & (1u << c)) != 0) continue;
#if defined(__SSE2__)
    const auto* a = reinterpret_cast<const __m128i*>(now + c * kChunkPixels);
    const auto* b = reinterpret_cast<const __m128i*>(was + c * kChunkPixels);
    __m128i same = _mm_cmpeq_epi8(_mm_loadu_si128(a), _mm_loadu_si128(b));
    for (int i = 1; i < 4; ++i)
      same = _mm_and_si128(same, _mm_cmpeq_epi8(_mm_loadu_si128(a + i), _mm_loadu_si128(b + i)));
    if (_mm_movemask_epi8(same) != 0xFFFF) changed |= 1u << c;
#else
    if (std::memcmp(now + c * kChunkPixels, was + c * kChunkPixels,
                    kChunkPixels * sizeof(uint16_t)) != 0)
      changed |= 1u << c;
#endif
  }
  return changed;
}

#if defined(__x86_64__) && defined(__GNUC__)
// ChangedChunksPlain with two 256-bit compares a chunk.
__attribute__((target("avx2"))) uint32_t ChangedChunksAvx2(const uint16_t* now, const uint16_t* was,
                                                           uint32_t known) {
  constexpr int kChunkPixels = 32;
  uint32_t changed = 0;
  for (int c = 0; c < kScreenWidth / kChunkPixels; ++c) {
    if ((known & (1u << c)) != 0) continue;
    const auto* a = reinterpret_cast<const __m256i*>(now + c * kChunkPixels);
    const auto* b = reinterpret_cast<const __m256i*>(was + c * kChunkPixels);
    const __m256i same =
        _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_loadu_si256(a), _mm256_loadu_si256(b)),
                         _mm256_cmpeq_epi8(_mm256_loadu_si256(a + 1), _mm256_loadu_si256(b + 1)));
    if (_mm256_movemask_epi8(same) != -1) changed |= 1u << c;
  }
  return changed;
}

const bool kHaveAvx2 = __builtin_cpu_supports("avx2");

uint32_t ChangedChunks(const uint16_t* now, const uint16_t* was, uint32_t known) {
  return kHaveAvx2 ? ChangedChunksAvx2(now, was, known) : ChangedChunksPlain(now, was, known);
}
#else
uint32_t ChangedChunks(const uint16_t* now, const uint16_t* was, uint32_t known) {
  return ChangedChunksPlain(now, was, known);
}
#endif

}  // namespace

SdlDisplay::SdlDisplay(bool full_screen, int window_scale, Scaling scaling)
    : full_screen_(full_screen),
      window_scale_(
          window_scale < 1 ? 1 : (window_scale > kMaxWindowScale ? kMaxWindowScale : window_scale)),
      scaling_(scaling) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (full_screen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int width = kScreenWidth, height = kScreenHeight;
  WindowSize(width, height);
  window_ = SDL_CreateWindow("Varnholt", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, flags);
  if (window_ == nullptr) {
    Log(LogLevel::kError, "cannot create the window: %s", SDL_GetError());
    return;
  }
  window_id_ = SDL_GetWindowID(window_);
  SetWindowIcon(window_);
  SDL_SetWindowMinimumSize(window_, kScreenWidth / 2, kScreenHeight / 2);
  renderer_ = CreateRenderer(window_);
  if (renderer_ == nullptr) {
    Log(LogLevel::kError, "cannot create a renderer: %s", SDL_GetError());
    return;
  }
  Log(LogLevel::kInfo, "display: %s, window %d x %d (scale %d), scaling %s",
      full_screen ? "full screen" : "windowed", width, height, width / kScreenWidth,
      ScalingName(scaling_));
  SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
  // 32-bit words 0xFFRRGGBB, the window surface's own format on X11: the software renderer then
  // copies the texture to the window without converting it again.
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                               kScreenWidth, kScreenHeight);
  if (texture_ == nullptr) {
    Log(LogLevel::kError, "cannot create the frame texture: %s", SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  shown_.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
  changed_.reserve(kScreenHeight / kBandRows + 1);
  UpdateScaling();
  // Typed text is wanted only while an edit has the focus.
  SDL_StopTextInput();
  Redraw();
}

SdlDisplay::~SdlDisplay() {
  for (SDL_Cursor* cursor : cursors_) {
    if (cursor != nullptr) SDL_FreeCursor(cursor);
  }
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

SDL_Renderer* SdlDisplay::CreateRenderer(SDL_Window* window) {
  // SDL's software renderer unless SDL_RENDER_DRIVER names another. The frame is 640 x 480 and
  // only its changed rows are converted: the software renderer's cost is then a copy of the
  // frame into the window at whole multiples, while a GL renderer uploads and draws the frame
  // each time and, on a machine whose GL is itself software (llvmpipe), costs more time and
  // about 85 MB more memory.
  const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  SDL_Renderer* renderer = nullptr;
  if (wanted != nullptr && *wanted != '\0') renderer = SDL_CreateRenderer(window, -1, 0);
  // The software renderer draws into the window's own (shared-memory) surface; without this
  // hint SDL first opens a GL context only to find out whether GL would be faster.
  if (renderer == nullptr) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer != nullptr) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) Log(LogLevel::kInfo, "renderer: %s", info.name);
  }
  return renderer;
}

void SdlDisplay::WindowSize(int& width, int& height) const {
  int scale = window_scale_;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    while (scale > 1 && (kScreenWidth * scale > usable.w || kScreenHeight * scale > usable.h))
      --scale;
  }
  width = kScreenWidth * scale;
  height = kScreenHeight * scale;
}

void SdlDisplay::UpdateScaling() {
  if (renderer_ == nullptr) return;
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  SDL_RendererInfo info;
  const bool software =
      SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  in_place_ = software && width == kScreenWidth && height == kScreenHeight;
  if (scaling_ == Scaling::kStretch) {
    // No logical size: the frame is drawn over the whole output at two scales.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetScale(renderer_, static_cast<float>(width) / kScreenWidth,
                       static_cast<float>(height) / kScreenHeight);
    return;
  }
  SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
  // Whole multiples only when at least one fits; a smaller window is scaled with the aspect
  // kept.
  const bool fits = width >= kScreenWidth && height >= kScreenHeight;
  const bool integer = scaling_ == Scaling::kInteger && fits;
  SDL_RenderSetIntegerScale(renderer_, integer ? SDL_TRUE : SDL_FALSE);
}

void SdlDisplay::ToFrame(Sint32& x, Sint32& y) const {
  if (scaling_ != Scaling::kStretch || window_ == nullptr) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (width <= 0 || height <= 0) return;
  x = static_cast<Sint32>(static_cast<int64_t>(x) * kScreenWidth / width);
  y = static_cast<Sint32>(static_cast<int64_t>(y) * kScreenHeight / height);
}

void SdlDisplay::Redraw() {
  if (renderer_ == nullptr) return;
  // Frames written straight into the window's surface left the texture behind.
  if (texture_stale_ && !UploadWhole()) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (has_frame_ && texture_ != nullptr) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

SDL_Surface* SdlDisplay::DirectSurface() const {
  if (!in_place_ || window_ == nullptr) return nullptr;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || surface->w != kScreenWidth || surface->h != kScreenHeight)
    return nullptr;
  // 32-bit words 0x??RRGGBB, the layout Convert555To8888 writes.
  const Uint32 format = surface->format->format;
  if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
  return surface;
}

void SdlDisplay::Present(const uint16_t* pixels) {
  PresentBands(pixels, nullptr);
}

void SdlDisplay::PresentAreas(const uint16_t* pixels, const Area* areas, size_t count) {
  // The chunks of each band that the areas touch; the others are known to be as shown.
  std::array<uint32_t, kBands> look{};
  for (size_t i = 0; i < count; ++i) {
    const int x0 = std::max(areas[i].x, 0), y0 = std::max(areas[i].y, 0);
    const int x1 = std::min(areas[i].x + areas[i].width, kScreenWidth);
    const int y1 = std::min(areas[i].y + areas[i].height, kScreenHeight);
    if (x1 <= x0 || y1 <= y0) continue;
    const int c0 = x0 / kChunkPixels, c1 = (x1 - 1) / kChunkPixels;
    const uint32_t chunks = ((2u << c1) - 1) & ~((1u << c0) - 1);
    for (int b = y0 / kBandRows; b <= (y1 - 1) / kBandRows; ++b)
      look[static_cast<size_t>(b)] |= chunks;
  }
  PresentBands(pixels, look.data());
}

void SdlDisplay::PresentBands(const uint16_t* pixels, const uint32_t* look) {
  if (texture_ == nullptr || pixels == nullptr) return;
  // Until a frame has been shown whole, nothing is known to be as shown.
  if (!has_frame_ || !shown_whole_) look = nullptr;
  // With the software renderer at one frame pixel per window pixel the renderer's target is the
  // window's own (shared-memory) surface, which keeps what it showed: the changed pixels are
  // converted straight into it and only those areas are sent to the window system. Otherwise
  // they go into the texture, which the renderer then draws.
  SDL_Surface* direct = minimized_ ? nullptr : DirectSurface();
  if (direct != nullptr && SDL_MUSTLOCK(direct) && SDL_LockSurface(direct) != 0) direct = nullptr;
  // The frame is compared with the one shown in bands of kBandRows rows and chunks of
  // kChunkPixels columns; only the runs of changed chunks of a band are converted, each as one
  // rectangle (a GL renderer uploads just that rectangle).
  constexpr size_t kRowBytes = kScreenWidth * sizeof(uint16_t);
  constexpr uint32_t kAllChunks = (1u << kChunks) - 1;
  int left = kScreenWidth, top = kScreenHeight, right = 0, bottom = 0;
  changed_.clear();
  bool uploaded = true;
  for (int band = 0; band < kScreenHeight && uploaded; band += kBandRows) {
    const int rows = std::min(kBandRows, kScreenHeight - band);
    uint32_t dirty = has_frame_ ? 0 : kAllChunks;
    // Chunks known to be as shown are not compared.
    const uint32_t same = look != nullptr ? ~look[band / kBandRows] & kAllChunks : 0;
    for (int r = band; r < band + rows && (dirty | same) != kAllChunks; ++r) {
      const uint16_t* now = pixels + r * kScreenWidth;
      const uint16_t* was = shown_.data() + r * kScreenWidth;
      if (std::memcmp(now, was, kRowBytes) == 0) continue;
      dirty |= ChangedChunks(now, was, dirty | same);
    }
    int band_left = kScreenWidth, band_right = 0;
    for (int c = 0; c < kChunks;) {
      if ((dirty & (1u << c)) == 0) {
        ++c;
        continue;
      }
      int end = c + 1;
      while (end < kChunks && (dirty & (1u << end)) != 0) ++end;
      const SDL_Rect rect{c * kChunkPixels, band, (end - c) * kChunkPixels, rows};
      if (direct != nullptr) {
        ConvertRect(pixels, rect,
                    static_cast<uint8_t*>(direct->pixels) + rect.y * direct->pitch + rect.x * 4,
                    direct->pitch);
      } else if (!UploadRect(pixels, rect)) {
        uploaded = false;
        shown_whole_ = false;  // the rest of this frame never reached shown_
        break;
      }
      band_left = std::min(band_left, rect.x);
      band_right = std::max(band_right, rect.x + rect.w);
      c = end;
    }
    if (band_right <= band_left) continue;
    if (direct != nullptr) AddChanged(SDL_Rect{band_left, band, band_right - band_left, rows});
    left = std::min(left, band_left);
    right = std::max(right, band_right);
    top = std::min(top, band);
    bottom = band + rows;
  }
  if (direct != nullptr) {
    if (SDL_MUSTLOCK(direct)) SDL_UnlockSurface(direct);
    shown_whole_ = true;
    if (!changed_.empty()) {
      texture_stale_ = true;
      has_frame_ = true;
      SDL_UpdateWindowSurfaceRects(window_, changed_.data(), static_cast<int>(changed_.size()));
    }
    return;
  }
  if (!uploaded) return;
  has_frame_ = true;
  shown_whole_ = true;
  if (right > left && !minimized_) RedrawArea(SDL_Rect{left, top, right - left, bottom - top});
}

void SdlDisplay::AddChanged(const SDL_Rect& rect) {
  // A band whose changed columns are those of the band above makes that area taller: an area
  // that changed as a whole goes to the window system as one piece.
  if (!changed_.empty()) {
    SDL_Rect& above = changed_.back();
    if (above.x == rect.x && above.w == rect.w && above.y + above.h == rect.y) {
      above.h += rect.h;
      return;
    }
  }
  changed_.push_back(rect);
}

void SdlDisplay::RedrawArea(const SDL_Rect& area) {
  if (!in_place_) {
    Redraw();
    return;
  }
  // The software renderer draws into the window's own surface, which keeps what it showed: only
  // the changed area is copied into it, without clearing the rest.
  SDL_RenderCopy(renderer_, texture_, &area, &area);
  SDL_RenderPresent(renderer_);
}

void SdlDisplay::ConvertRect(const uint16_t* pixels, const SDL_Rect& rect, uint8_t* out,
                             int pitch) {
  for (int r = 0; r < rect.h; ++r) {
    const uint16_t* from = pixels + (rect.y + r) * kScreenWidth + rect.x;
    Convert555To8888(from, reinterpret_cast<uint32_t*>(out + static_cast<ptrdiff_t>(r) * pitch),
                     static_cast<size_t>(rect.w));
    if (pixels != shown_.data())
      std::memcpy(shown_.data() + (from - pixels), from,
                  static_cast<size_t>(rect.w) * sizeof(uint16_t));
  }
}

bool SdlDisplay::UploadRect(const uint16_t* pixels, const SDL_Rect& rect) {
  void* out = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, &rect, &out, &pitch) != 0) return false;
  ConvertRect(pixels, rect, static_cast<uint8_t*>(out), pitch);
  SDL_UnlockTexture(texture_);
  return true;
}

bool SdlDisplay::UploadWhole() {
  texture_stale_ = false;
  return UploadRect(shown_.data(), SDL_Rect{0, 0, kScreenWidth, kScreenHeight});
}

void SdlDisplay::SetFullScreen(bool full) {
  if (window_ == nullptr || full == full_screen_) return;
  if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log(LogLevel::kWarning, "cannot switch full screen: %s", SDL_GetError());
    return;
  }
  full_screen_ = full;
  if (!full) {
    int width = kScreenWidth, height = kScreenHeight;
    WindowSize(width, height);
    SDL_SetWindowSize(window_, width, height);
  }
  UpdateScaling();
  Redraw();
}

bool SdlDisplay::Visible() const {
  if (window_ == nullptr) return !minimized_;
  const Uint32 flags = SDL_GetWindowFlags(window_);
  return !minimized_ && (flags & SDL_WINDOW_MINIMIZED) == 0 && (flags & SDL_WINDOW_HIDDEN) == 0;
}

void SdlDisplay::SetCaption(const std::string& cp949) {
  if (window_ != nullptr) SDL_SetWindowTitle(window_, Cp949ToUtf8(cp949).c_str());
}

void SdlDisplay::SetTextInput(bool on) {
  if (ime_ != nullptr) {
    ime_->SetFocus(on);
    return;
  }
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void SdlDisplay::SetHangulMode(bool hangul) {
  hangul_mode_ = hangul;
  if (ime_ != nullptr) ime_->SetHangul(hangul);
}

void SdlDisplay::SetTextInputRect(int x, int y, int width, int height) {
  if (window_ == nullptr || renderer_ == nullptr) return;
  // Frame pixels to window pixels, then to the screen for the engine's candidate window.
  int left = 0, top = 0, right = 0, bottom = 0;
  SDL_RenderLogicalToWindow(renderer_, static_cast<float>(x), static_cast<float>(y), &left, &top);
  SDL_RenderLogicalToWindow(renderer_, static_cast<float>(x + width),
                            static_cast<float>(y + height), &right, &bottom);
  if (ime_ == nullptr) {
    SDL_Rect rect{left, top, right - left, bottom - top};
    SDL_SetTextInputRect(&rect);
    return;
  }
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(window_, &wx, &wy);
  ime_->SetCaret(wx + left, wy + top, right - left, bottom - top);
}

void SdlDisplay::SetPointerShape(PointerShape shape) {
  if (shape == pointer_shape_ || window_ == nullptr) return;
  pointer_shape_ = shape;
  const auto index = static_cast<size_t>(shape);
  if (cursors_[index] == nullptr) {
    static constexpr SDL_SystemCursor kSystem[] = {SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_HAND,
                                                   SDL_SYSTEM_CURSOR_NO};
    cursors_[index] = SDL_CreateSystemCursor(kSystem[index]);
  }
  if (cursors_[index] != nullptr) SDL_SetCursor(cursors_[index]);
}

void SdlDisplay::Minimize() {
  if (window_ == nullptr) return;
  SDL_MinimizeWindow(window_);
}

void SdlDisplay::OnWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimized_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimized_ = false;
      UpdateScaling();
      Redraw();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      UpdateScaling();
      Redraw();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      Redraw();
      break;
    default:
      break;
  }
}

}  // namespace vh
