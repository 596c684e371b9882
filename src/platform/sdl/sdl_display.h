#pragma once
#include <SDL.h>

#include <vector>

#include "platform/display.h"

namespace vh {

// The window: one 32-bit streaming texture of 640 x 480 (our own conversion of the 5-5-5
// frame, only the rows that changed), scaled to the window with the aspect
// kept (SDL's logical size), by whole multiples while the window is large enough for that.
// Full screen is desktop full screen with the same scaling. Without a window (no video) every
// call is a no-op.
class SdlDisplay : public Display {
 public:
  explicit SdlDisplay(bool full_screen);
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  void Present(const uint16_t* pixels) override;
  void SetFullScreen(bool full) override;
  bool FullScreen() const override { return full_screen_; }
  bool Visible() const override;
  void SetCaption(const std::string& cp949) override;
  void SetTextInput(bool on) override;
  // The input method's mode cannot be set through SDL; the hint is kept only.
  void SetHangulMode(bool hangul) override { hangul_mode_ = hangul; }
  void Minimize() override;
  // The system's arrow, hand (a drop would be taken) or no-entry sign (refused).
  void SetPointerShape(PointerShape shape) override;

  // Window events that change what is seen: minimised, restored, resized, exposed.
  void OnWindowEvent(const SDL_WindowEvent& event);
  Uint32 window_id() const { return window_id_; }
  SDL_Window* window() const { return window_; }

 private:
  static SDL_Renderer* CreateRenderer(SDL_Window* window);
  void UpdateScaling();
  void Redraw();
  // Converts rows [first, end) of the frame into the texture; false when it cannot be locked.
  bool UploadRows(const uint16_t* pixels, int first, int end);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Uint32 window_id_ = 0;
  bool full_screen_ = false;
  bool minimized_ = false;
  bool hangul_mode_ = false;
  bool has_frame_ = false;
  std::vector<uint16_t> shown_;  // the frame in the texture
  PointerShape pointer_shape_ = PointerShape::kArrow;
  SDL_Cursor* cursors_[3] = {nullptr, nullptr, nullptr};
};

}  // namespace vh
