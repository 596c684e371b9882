#include "kit/png_sheet.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "data/orv2_image.h"

namespace vh::kit {
namespace {

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
  PutBe32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  PutBe32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgb) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> header;
  PutBe32(header, static_cast<uint32_t>(width));
  PutBe32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  Chunk(out, "IHDR", header);

  const size_t row_bytes = static_cast<size_t>(width) * 3;
  std::vector<uint8_t> raw;
  raw.reserve((row_bytes + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // filter: none
    const auto row = rgb.begin() + static_cast<std::ptrdiff_t>(row_bytes * static_cast<size_t>(y));
    raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(row_bytes));
  }
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packed_size);
  compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 6);
  packed.resize(packed_size);
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", {});
  return out;
}

std::vector<uint8_t> ContactSheetPng(const std::vector<const TOrv2Image*>& images) {
  constexpr int kGap = 2;
  int widest = 8;
  bool uniform = true;
  for (const TOrv2Image* image : images) {
    if (!image) continue;
    widest = std::max(widest, image->Width());
    if (image->Width() != images.front()->Width() || image->Height() != images.front()->Height())
      uniform = false;
  }
  // Uniform images (sprite frames, glyphs) go in a grid of one direction per row where the
  // count allows; mixed sizes are packed in shelves up to 1024 pixels wide.
  const int count = static_cast<int>(images.size());
  int max_width = std::max(1024, widest + 2 * kGap);
  if (uniform && count > 0 && images.front()) {
    const int per_row = count % 16 == 0 ? 16 : count % 10 == 0 ? 10 : 0;
    if (per_row) max_width = std::max(max_width, per_row * (widest + kGap) + kGap);
    if (per_row && per_row * (widest + kGap) + kGap < max_width)
      max_width = per_row * (widest + kGap) + kGap;
  }
  std::vector<std::pair<int, int>> place(images.size());
  int x = kGap, y = kGap, row_h = 0, width = kGap;
  for (size_t i = 0; i < images.size(); ++i) {
    const int w = images[i] ? images[i]->Width() : 8, h = images[i] ? images[i]->Height() : 8;
    if (x + w + kGap > max_width && x > kGap) {
      x = kGap;
      y += row_h + kGap;
      row_h = 0;
    }
    place[i] = {x, y};
    x += w + kGap;
    width = std::max(width, x);
    row_h = std::max(row_h, h);
  }
  const int height = y + row_h + kGap;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3, 40);
  auto put = [&](int px, int py, uint8_t r, uint8_t g, uint8_t b) {
    const size_t at = (static_cast<size_t>(py) * width + px) * 3;
    rgb[at] = r;
    rgb[at + 1] = g;
    rgb[at + 2] = b;
  };
  for (size_t i = 0; i < images.size(); ++i) {
    const TOrv2Image* image = images[i];
    if (!image) continue;
    const auto [cx, cy] = place[i];
    for (int iy = 0; iy < image->Height(); ++iy)
      for (int ix = 0; ix < image->Width(); ++ix) {
        const uint16_t p = image->Pixel(ix, iy);
        if (p == 0) {
          const uint8_t c = ((ix / 4 + iy / 4) & 1) ? 90 : 120;
          put(cx + ix, cy + iy, c, c, c);
        } else if (p == 0x0421) {
          put(cx + ix, cy + iy, 70, 20, 90);
        } else {
          put(cx + ix, cy + iy, static_cast<uint8_t>(((p >> 10) & 31) * 255 / 31),
              static_cast<uint8_t>(((p >> 5) & 31) * 255 / 31),
              static_cast<uint8_t>((p & 31) * 255 / 31));
        }
      }
  }
  return EncodePng(width, height, rgb);
}

}  // namespace vh::kit
