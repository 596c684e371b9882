#pragma once
#include "ui/toolkit/picture.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vh {

// The largest picture decoded, in each direction: the panels' pictures are screen-sized (640
// wide at most), and a header claiming more is refused before the decoder reserves anything.
inline constexpr int kMaxJpegSide = 1024;
// The memory limit handed to the decoder, for the buffers that hold a whole picture (the
// coefficients of a progressive one); a progressive picture of the largest size needs about
// 6 MB of them. The side check above comes first and is what refuses oversized headers.
inline constexpr long kMaxJpegDecoderMemory = 32L * 1024 * 1024;

// Decodes a JPEG file held in bytes into 5-5-5 pixels (8-bit components shifted down to 5
// bits). Grey pictures come out grey. A broken, truncated or oversized file gives nullopt
// and, when error is given, the decoder's reason.
std::optional<Bitmap555> DecodeJpeg(std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace vh
