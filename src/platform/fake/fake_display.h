#pragma once
#include "platform/display.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vh {

// Keeps the last presented frame and every setting the client made.
class FakeDisplay : public Display {
 public:
  void Present(const uint16_t* pixels) override;
  void SetFullScreen(bool full) override { full_screen_ = full; }
  bool FullScreen() const override { return full_screen_; }
  bool Visible() const override { return visible_; }
  void SetCaption(const std::string& cp949) override { caption_ = cp949; }
  void SetTextInput(bool on) override {
    text_input_ = on;
    text_input_calls_.push_back(on);
  }
  void SetHangulMode(bool hangul) override { hangul_mode_ = hangul; }
  // Minimising hides the window until the test calls SetVisible(true).
  void Minimize() override {
    ++minimize_count_;
    visible_ = false;
  }

  void SetPointerShape(PointerShape shape) override { pointer_shape_ = shape; }

  // The test plays the window manager.
  void SetVisible(bool visible) { visible_ = visible; }

  // Empty until the first Present; then kScreenWidth * kScreenHeight pixels.
  const std::vector<uint16_t>& frame() const { return frame_; }
  uint16_t Pixel(int x, int y) const;
  int present_count() const { return present_count_; }
  const std::string& caption() const { return caption_; }
  bool text_input() const { return text_input_; }
  // Every SetTextInput call, in order.
  const std::vector<bool>& text_input_calls() const { return text_input_calls_; }
  bool hangul_mode() const { return hangul_mode_; }
  int minimize_count() const { return minimize_count_; }
  PointerShape pointer_shape() const { return pointer_shape_; }

 private:
  std::vector<uint16_t> frame_;
  int present_count_ = 0;
  int minimize_count_ = 0;
  bool full_screen_ = false;
  bool visible_ = true;
  bool text_input_ = false;
  std::vector<bool> text_input_calls_;
  bool hangul_mode_ = false;
  std::string caption_;
  PointerShape pointer_shape_ = PointerShape::kArrow;
};

}  // namespace vh
