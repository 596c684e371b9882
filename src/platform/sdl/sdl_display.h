#pragma once
#include <SDL.h>

#include <vector>

#include "platform/display.h"

namespace vh {

class ImeClient;

// The window: one 32-bit streaming texture of 640 x 480 (our own conversion of the 5-5-5
// frame, only the rectangles that changed; with the software renderer at one frame pixel per
// window pixel the changed rectangles go straight into the window's surface instead), scaled to the
// window as the scaling mode says (SDL's logical size keeps the aspect; whole multiples while the
// window is large enough for them in the integer mode), always with the nearest filter. The window
// opens at window_scale times 640 x 480, less when the desktop is smaller. Full screen is desktop
// full screen with the same scaling. Without a window (no video) every call is a no-op.
class SdlDisplay : public Display {
 public:
  explicit SdlDisplay(bool full_screen, int window_scale = 1, Scaling scaling = Scaling::kInteger);
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  void Present(const uint16_t* pixels) override;
  // Compares with the frame shown only the chunks the areas touch.
  void PresentAreas(const uint16_t* pixels, const Area* areas, size_t count) override;
  void SetFullScreen(bool full) override;
  bool FullScreen() const override { return full_screen_; }
  bool Visible() const override;
  void SetCaption(const std::string& cp949) override;
  // With our own input-method client the focus, the mode and the caret go to it and SDL's text
  // input stays off; otherwise SDL's own input method is used, whose mode cannot be set.
  void SetTextInput(bool on) override;
  void SetHangulMode(bool hangul) override;
  void SetTextInputRect(int x, int y, int width, int height) override;
  void UseInputMethod(ImeClient* ime) { ime_ = ime; }
  void Minimize() override;
  // The system's arrow, hand (a drop would be taken) or no-entry sign (refused).
  void SetPointerShape(PointerShape shape) override;

  // Window events that change what is seen: minimised, restored, resized, exposed.
  void OnWindowEvent(const SDL_WindowEvent& event);
  Uint32 window_id() const { return window_id_; }
  // Turns a pointer position in window coordinates into frame pixels where SDL does not
  // (the stretch mode has no logical size).
  void ToFrame(Sint32& x, Sint32& y) const;
  SDL_Window* window() const { return window_; }
  // What the window shows is drawn through it (tests read the shown pixels back).
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  static SDL_Renderer* CreateRenderer(SDL_Window* window);
  void UpdateScaling();
  void Redraw();
  // Shows what changed, comparing of each band only the chunks whose bits are set in
  // look[band] (every chunk when look is null).
  void PresentBands(const uint16_t* pixels, const uint32_t* look);
  // Shows a changed area of the texture: only that area where the window keeps its picture
  // (in_place_), else the whole frame.
  void RedrawArea(const SDL_Rect& area);
  // The window's surface when frames are converted straight into it: the software renderer at
  // one frame pixel per window pixel and a surface of 32-bit words 0x??RRGGBB; else null.
  SDL_Surface* DirectSurface() const;
  // Converts a rectangle of the frame to 32-bit pixels at out (the rectangle's corner, rows
  // pitch bytes apart) and keeps it in shown_.
  void ConvertRect(const uint16_t* pixels, const SDL_Rect& rect, uint8_t* out, int pitch);
  // Converts a rectangle of the frame into the texture; false when it cannot be locked.
  bool UploadRect(const uint16_t* pixels, const SDL_Rect& rect);
  // The whole shown frame into the texture (after frames went straight to the window).
  bool UploadWhole();
  // Adds the changed columns of a band (direct path), joined to the area above when they line up.
  void AddChanged(const SDL_Rect& rect);
  // The window's size in windowed mode: window_scale_ multiples, as many as the desktop holds.
  void WindowSize(int& width, int& height) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Uint32 window_id_ = 0;
  bool full_screen_ = false;
  int window_scale_ = 1;
  Scaling scaling_ = Scaling::kInteger;
  bool minimized_ = false;
  bool hangul_mode_ = false;
  ImeClient* ime_ = nullptr;
  bool has_frame_ = false;
  // The software renderer at one frame pixel per window pixel: the window's surface is the
  // renderer's target and keeps its pixels between presents.
  bool in_place_ = false;
  // How frames are compared with the one shown: kChunks chunks a row (as ChangedChunks in
  // the source counts them), bands of rows.
  static constexpr int kChunkPixels = 32;
  static constexpr int kChunks = kScreenWidth / kChunkPixels;
  static constexpr int kBandRows = 8;
  static constexpr size_t kBands = (kScreenHeight + kBandRows - 1) / kBandRows;
  // shown_ holds the whole last frame presented (no present stopped half way since).
  bool shown_whole_ = false;
  std::vector<uint16_t> shown_;  // the frame shown in the window
  // Frames went straight into the window's surface since the texture was last brought up to
  // date; the texture is converted again from shown_ before it is drawn.
  bool texture_stale_ = false;
  std::vector<SDL_Rect> changed_;  // the areas of the direct path, at most one a band
  PointerShape pointer_shape_ = PointerShape::kArrow;
  SDL_Cursor* cursors_[3] = {nullptr, nullptr, nullptr};
};

}  // namespace vh
