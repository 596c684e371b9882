#pragma once
#include "gfx/pixel_format.h"

namespace vh {

// Restores the pixel-format setting at the end of a test that changes it.
class PixelFormatGuard {
 public:
  PixelFormatGuard() : saved_(PixelFormatIs555()) {}
  explicit PixelFormatGuard(bool is555) : PixelFormatGuard() { SetPixelFormat555(is555); }
  ~PixelFormatGuard() { SetPixelFormat555(saved_); }
  PixelFormatGuard(const PixelFormatGuard&) = delete;
  PixelFormatGuard& operator=(const PixelFormatGuard&) = delete;

 private:
  bool saved_;
};

}  // namespace vh
