#include "kit/jpeg_writer.h"

#include <cstdio>
// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>

#include "gfx/orv2_image.h"

namespace vh::kit {

std::vector<uint8_t> EncodeJpeg(const TOrv2Image& image, int width) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(image.Height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that must be set first; the quality comes afterwards
  // or it would be overwritten.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 92, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < width; ++x) {
      const uint16_t p = image.Pixel(x, y);
      // Scales 5 bits to 8 so that 31 becomes 255 and 16 becomes 131.
      row[static_cast<size_t>(x) * 3] = static_cast<uint8_t>(((p >> 10) & 31) * 255 / 31);
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<uint8_t>(((p >> 5) & 31) * 255 / 31);
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<uint8_t>((p & 31) * 255 / 31);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  // libjpeg allocated the buffer and leaves freeing it to the caller, so the bytes are copied out
  // first.
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  free(buffer);
  return out;
}

}  // namespace vh::kit
