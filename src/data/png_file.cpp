#include "data/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/colour_widening.h"

namespace vh {
namespace {

// Extra pixels are accepted: a 2 x 2 RGB picture needs 12 bytes, and anything past them is
// ignored.
bool Fits(int width, int height, PngChannels channels, std::span<const uint8_t> pixels) {
  if (width <= 0 || height <= 0) return false;
  const size_t need =
      static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels);
  return pixels.size() >= need;
}

png_image Describe(int width, int height, PngChannels channels) {
  png_image image;
  // libpng requires the control structure to start zeroed, its opaque pointer included, with the
  // version set.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = channels == PngChannels::kRgba ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  return image;
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, PngChannels channels,
                               std::span<const uint8_t> pixels) {
  if (!Fits(width, height, channels, pixels)) return {};
  png_image image = Describe(width, height, channels);
  png_alloc_size_t size = 0;
  // The first call measures, the second writes.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  // On input to the second call, size is the room in the buffer; on return it is the bytes
  // written.
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  out.resize(size);
  return out;
}

bool WritePngFile(const std::string& path, int width, int height, PngChannels channels,
                  std::span<const uint8_t> pixels, std::string& error) {
  const std::vector<uint8_t> bytes = EncodePng(width, height, channels, pixels);
  if (bytes.empty()) {
    error = "the picture could not be encoded";
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose may overwrite errno, so the value left by fwrite is kept first.
  const int saved = errno;
  const bool closed = std::fclose(file) == 0;
  // Buffered bytes may reach the disk only at fclose, so a failed close also counts as a failed
  // write and the partial file is removed.
  if (!written || !closed) {
    error = std::strerror(written ? errno : saved);
    std::remove(path.c_str());
    return false;
  }
  return true;
}

std::vector<uint8_t> Rgb555ToRgb(std::span<const uint16_t> pixels) {
  std::vector<uint8_t> rgb(pixels.size() * 3);
  uint8_t* out = rgb.data();
  for (uint16_t p : pixels) {
    *out++ = Widen5To8(p >> 10);
    *out++ = Widen5To8(p >> 5);
    *out++ = Widen5To8(p);
  }
  return rgb;
}

}  // namespace vh
