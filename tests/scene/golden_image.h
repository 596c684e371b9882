#pragma once
// Expected pictures of the scene tests, kept small as run-length coded 16-bit pixels:
// "VHG1", u16 width, u16 height, then (u16 count, u16 pixel) pairs, little-endian.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "data/byte_reader.h"
#include "data/byte_writer.h"
#include "gfx/orv2_image.h"

namespace vh::test {

// Pixels are stored row by row and must number width * height; the comparison and the coordinates
// in its message rely on it.
struct Picture {
  int32_t width = 0, height = 0;
  std::vector<uint16_t> pixels;
};

inline Picture PictureOf(const TOrv2Image& image) {
  Picture p{image.Width(), image.Height(), {}};
  // Widening before the multiplication keeps the product out of 32-bit arithmetic.
  const size_t n = static_cast<size_t>(p.width) * p.height;
  p.pixels.assign(image.Bits(), image.Bits() + n);
  return p;
}

// Width and height must fit in 16 bits, because the casts below drop anything above.
inline std::vector<uint8_t> EncodeGolden(const Picture& p) {
  ByteWriter out;
  out.Field("VHG1", 4);
  out.U16(static_cast<uint16_t>(p.width));
  out.U16(static_cast<uint16_t>(p.height));
  for (size_t i = 0; i < p.pixels.size();) {
    // A run starts at 1, so the loop always advances, and stops at 0xFFFF because its count is
    // stored in 16 bits. A 640 x 360 picture of one colour has 230400 pixels and needs four pairs:
    // three of 65535 and one of 33795.
    size_t run = 1;
    while (i + run < p.pixels.size() && run < 0xFFFF && p.pixels[i + run] == p.pixels[i]) ++run;
    out.U16(static_cast<uint16_t>(run));
    out.U16(p.pixels[i]);
    i += run;
  }
  return out.Take();
}

inline std::optional<Picture> DecodeGolden(const std::vector<uint8_t>& bytes) {
  ByteReader in(bytes);
  char magic[4];
  in.Bytes(magic, 4);
  // The four bytes have no terminator, so the string is built with an explicit length.
  if (std::string(magic, 4) != "VHG1") return std::nullopt;
  Picture p;
  p.width = in.U16();
  p.height = in.U16();
  const size_t n = static_cast<size_t>(p.width) * p.height;
  // A pair takes four bytes. Reading stops when fewer are left or the picture is full, so bytes
  // after a full picture are ignored.
  while (in.Remaining() >= 4 && p.pixels.size() < n) {
    const uint16_t run = in.U16();
    const uint16_t pixel = in.U16();
    // The run is clipped to the pixels still missing, so a wrong count in the file cannot make the
    // picture larger than its header says.
    p.pixels.insert(p.pixels.end(), std::min<size_t>(run, n - p.pixels.size()), pixel);
  }
  // The data ended before the picture was full.
  if (p.pixels.size() != n) return std::nullopt;
  return p;
}

// A viewable copy (binary PPM, 5-5-5 components scaled to 8 bits).
inline void WritePpm(const std::string& path, const Picture& p) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << p.width << " " << p.height << "\n255\n";
  for (uint16_t px : p.pixels) {
    // Multiplying before dividing matters in integer arithmetic: 16 becomes 16 * 255 / 31 = 131,
    // while 16 / 31 first would give 0.
    const char rgb[3] = {static_cast<char>(((px >> 10) & 31) * 255 / 31),
                         static_cast<char>(((px >> 5) & 31) * 255 / 31),
                         static_cast<char>((px & 31) * 255 / 31)};
    out.write(rgb, 3);
  }
}

// The stored picture's path: folder is relative to the source tree.
inline std::string GoldenPath(const std::string& name,
                              const std::string& folder = "tests/scene/golden") {
  // The environment variable wins over the folder compiled in, and an empty value counts as not
  // set.
  const char* source = std::getenv("VH_SOURCE_DIR");
  if (source != nullptr && *source != 0) return std::string(source) + "/" + folder + "/" + name;
#ifdef VH_SCENE_GOLDEN_DIR
  // The compiled-in path names the picture folder itself, so the folder argument has no effect
  // here.
  return std::string(VH_SCENE_GOLDEN_DIR) + "/" + name;
#else
  return folder + "/" + name;
#endif
}

inline bool UpdateGoldenRequested() {
  const char* flag = std::getenv("VH_UPDATE_GOLDEN");
  // Only the exact value "1" turns updating on, so VH_UPDATE_GOLDEN=0 does not overwrite pictures.
  return flag != nullptr && std::string(flag) == "1";
}

inline std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The empty braces make a default iterator, which marks the end of the stream.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

struct GoldenCheck {
  enum class Outcome { kMatches, kRewritten, kFailed };
  Outcome outcome = Outcome::kFailed;
  std::string message;
};

// Compares a picture with the stored one at path, or rewrites the stored one when
// VH_UPDATE_GOLDEN=1. On a difference the actual picture is written as <label>_actual.ppm
// into the build tree, and the message says where.
inline GoldenCheck CheckGolden(const Picture& actual, const std::string& path,
                               const std::string& label) {
  if (UpdateGoldenRequested()) {
    const std::vector<uint8_t> bytes = EncodeGolden(actual);
    // The temporary stream is closed at the end of this statement, so the file has been written
    // out before the function returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return {GoldenCheck::Outcome::kRewritten, "rewrote " + path};
  }
  std::optional<std::vector<uint8_t>> stored = ReadFileBytes(path);
  if (!stored) return {{}, path + " is missing; run with VH_UPDATE_GOLDEN=1 to create it"};
  std::optional<Picture> expected = DecodeGolden(*stored);
  if (!expected) return {{}, path + " is not a valid picture"};
  // Has to come before the pixel loop, which uses one index for both pictures.
  if (expected->width != actual.width || expected->height != actual.height) {
    return {{}, path + " holds a picture of another size"};
  }
  size_t differing = 0, first = 0;
  // The counter is raised only at a differing pixel, and its old value is 0 just once, so first
  // keeps the earliest position while the count goes on.
  for (size_t i = 0; i < actual.pixels.size(); ++i)
    if (actual.pixels[i] != expected->pixels[i] && differing++ == 0) first = i;
  if (differing == 0) return {GoldenCheck::Outcome::kMatches, {}};
  const char* dir = std::getenv("VH_BINARY_DIR");
  const std::string out = std::string(dir != nullptr ? dir : "/tmp") + "/" + label + "_actual.ppm";
  WritePpm(out, actual);
  // The index is turned back into coordinates: in a picture 640 wide, index 1290 is reported as
  // (10, 2).
  return {{},
          std::to_string(differing) + " pixels differ, first at (" +
              std::to_string(first % static_cast<size_t>(actual.width)) + ", " +
              std::to_string(first / static_cast<size_t>(actual.width)) + "); the picture is in " +
              out};
}

}  // namespace vh::test
