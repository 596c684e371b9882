#include "ui/controls/jpeg_picture.h"

#include "gfx/pixel_format.h"

// clang-format off
#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>
// clang-format on

#include <vector>

namespace vh {
namespace {

struct ErrorManager {
  // Must stay the first member: libjpeg knows only this part, and ExitOnError casts its address
  // back to the whole ErrorManager.
  jpeg_error_mgr base;
  std::jmp_buf escape;
  char message[JMSG_LENGTH_MAX];
};

void ExitOnError(j_common_ptr cinfo) {
  auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, manager->message);
  std::longjmp(manager->escape, 1);
}

void IgnoreMessage(j_common_ptr) {}

// Everything that needs freeing lives outside the function that calls setjmp, so a jump
// out of the decoder skips no destructor.
struct DecodeState {
  // Zeroed, so jpeg_destroy_decompress finds nothing to free if creation itself fails.
  jpeg_decompress_struct cinfo{};
  ErrorManager errors{};
  std::vector<uint8_t> row;
  Bitmap555 out;
};

// Returns false when the decoder reported an error (the reason is in state.errors.message).
bool Decode(DecodeState& state, std::span<const uint8_t> bytes) {
  jpeg_decompress_struct& cinfo = state.cinfo;
  cinfo.err = jpeg_std_error(&state.errors.base);
  state.errors.base.error_exit = ExitOnError;
  state.errors.base.output_message = IgnoreMessage;
  if (setjmp(state.errors.escape) != 0) return false;
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  cinfo.mem->max_memory_to_use = kMaxJpegDecoderMemory;
  jpeg_read_header(&cinfo, TRUE);
  // The sides are checked before jpeg_start_decompress, which reserves the buffers for the
  // whole picture (for a progressive one, all of its coefficients).
  if (cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > kMaxJpegSide ||
      cinfo.image_height > kMaxJpegSide) {
    std::snprintf(state.errors.message, sizeof state.errors.message,
                  "picture of %u x %u pixels is larger than %d x %d", cinfo.image_width,
                  cinfo.image_height, kMaxJpegSide, kMaxJpegSide);
    return false;
  }
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const auto width = static_cast<int>(cinfo.output_width);
  const auto height = static_cast<int>(cinfo.output_height);
  if (width <= 0 || height <= 0 || width > kMaxJpegSide || height > kMaxJpegSide ||
      cinfo.output_components != 3) {
    std::snprintf(state.errors.message, sizeof state.errors.message, "unsupported size or layout");
    return false;
  }
  state.row.resize(static_cast<size_t>(width) * 3);
  state.out.width = width;
  state.out.height = height;
  state.out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  while (cinfo.output_scanline < cinfo.output_height) {
    const auto y = static_cast<size_t>(cinfo.output_scanline);
    JSAMPROW rows[1] = {state.row.data()};
    if (jpeg_read_scanlines(&cinfo, rows, 1) != 1) {
      std::snprintf(state.errors.message, sizeof state.errors.message, "no scan line");
      return false;
    }
    uint16_t* dest = state.out.pixels.data() + y * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x) {
      const uint8_t* rgb = state.row.data() + static_cast<size_t>(x) * 3;
      dest[x] = RGB555(rgb[0] >> 3, rgb[1] >> 3, rgb[2] >> 3);
    }
  }
  jpeg_finish_decompress(&cinfo);
  return true;
}

}  // namespace

std::optional<Bitmap555> DecodeJpeg(std::span<const uint8_t> bytes, std::string* error) {
  if (bytes.empty()) {
    if (error != nullptr) *error = "empty file";
    return std::nullopt;
  }
  DecodeState state;
  const bool ok = Decode(state, bytes);
  // Runs after success and failure alike, because Decode returns early without any cleanup.
  jpeg_destroy_decompress(&state.cinfo);
  if (!ok) {
    if (error != nullptr) *error = state.errors.message;
    return std::nullopt;
  }
  return std::move(state.out);
}

}  // namespace vh
