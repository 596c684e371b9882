/*
 * Turns JPEG bytes into packed RGB rows, cuts rectangles out of them and compresses them again in
 * a chosen style, all in memory through libjpeg. The functions share no state, so one decoded
 * picture can be cropped and encoded many times. A fatal decoding error gives an empty picture,
 * while encoding keeps libjpeg's standard handler, which ends the process.
 */
#include "jpeg_variants.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

// After the standard headers: the libjpeg header needs size_t and FILE.
#include <jpeglib.h>

namespace vh::seeds {
namespace {

// base must stay first: libjpeg keeps a pointer to it, which OnError casts back to the whole
// struct.
struct Errors {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void OnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<Errors*>(info->err)->jump, 1);
}

}  // namespace

Rgb DecodeRgb(const std::vector<uint8_t>& jpeg) {
  jpeg_decompress_struct info{};
  Errors errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  Rgb picture;
  // An error handler may not return to libjpeg, so a fatal error jumps back here with 1 and the
  // partly filled picture is dropped.
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return {};
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  picture.width = static_cast<int>(info.output_width);
  picture.height = static_cast<int>(info.output_height);
  picture.bytes.resize(static_cast<size_t>(picture.width) * picture.height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row =
        picture.bytes.data() + static_cast<size_t>(info.output_scanline) * picture.width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return picture;
}

Rgb Crop(const Rgb& picture, int x, int y, int width, int height) {
  Rgb part;
  // The corner is clamped first, so the size is cut to what remains: x 90 and width 20 in a
  // picture 100 wide give 10.
  x = std::clamp(x, 0, picture.width);
  y = std::clamp(y, 0, picture.height);
  part.width = std::min(width, picture.width - x);
  part.height = std::min(height, picture.height - y);
  for (int r = 0; r < part.height; ++r) {
    const uint8_t* from =
        picture.bytes.data() + (static_cast<size_t>(y + r) * picture.width + x) * 3;
    part.bytes.insert(part.bytes.end(), from, from + part.width * 3);
  }
  return part;
}

std::vector<uint8_t> EncodeRgb(const Rgb& picture, const JpegStyle& style) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(picture.width);
  info.image_height = static_cast<JDIMENSION>(picture.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Needs in_color_space set, and must precede the style settings, which it would overwrite.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, style.quality, TRUE);
  if (style.grey) jpeg_set_colorspace(&info, JCS_GRAYSCALE);
  // The default luma factors are 2x2 against 1x1 for chroma; equal factors keep chroma at full
  // resolution.
  if (style.full_chroma && !style.grey) {
    info.comp_info[0].h_samp_factor = 1;
    info.comp_info[0].v_samp_factor = 1;
  }
  if (style.progressive) jpeg_simple_progression(&info);
  info.restart_in_rows = style.restart_rows;
  info.arith_code = style.arithmetic ? TRUE : FALSE;
  info.write_JFIF_header = TRUE;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(picture.bytes.data()) +
                   static_cast<size_t>(info.next_scanline) * picture.width * 3;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  // out and size are final only after jpeg_finish_compress; libjpeg leaves freeing the buffer to
  // the caller.
  std::vector<uint8_t> bytes(out, out + size);
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

}  // namespace vh::seeds
