#pragma once
#include "ui/toolkit/picture.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vh {

// The largest picture decoded, in each direction: the panels' pictures are screen-sized, and a
// header claiming more is taken as broken rather than allocated.
inline constexpr int kMaxJpegSide = 4096;

// Decodes a JPEG file held in bytes into 5-5-5 pixels (8-bit components shifted down to 5
// bits). Grey pictures come out grey. A broken, truncated or oversized file gives nullopt
// and, when error is given, the decoder's reason.
std::optional<Bitmap555> DecodeJpeg(std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace vh
