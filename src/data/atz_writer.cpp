/*
 * Serialises images into two ATZ layouts, one with 16-bit pixels and one with palette indexes.
 * Both writers emit the header first, then for each image a record head followed at once by its
 * pixels, so the order of calls is the file layout. The path from a library to indexed form
 * gathers palette and indexes in memory before writing, so too many colours leave no partial
 * output.
 */
#include "data/atz_writer.h"

#include <map>

#include "data/atz_format.h"
#include "data/byte_writer.h"
#include "data/orv2_image_lib.h"

namespace vh {
namespace {

// Emits 4 + 4 + 4 + 256 * 4 = 1036 bytes, equal to kHeaderSize. A null palette still writes 256
// zero entries, so the records start at the same place in both layouts.
void WriteHeader(ByteWriter& out, const char* magic, int32_t count, const AtzPalette* palette) {
  out.Field(magic, 4);
  out.I32(count);
  out.U32(0);
  for (int i = 0; i < atz::kPaletteEntries; ++i) {
    AtzPaletteEntry e = palette ? (*palette)[i] : AtzPaletteEntry{};
    out.U8(e.R);
    out.U8(e.G);
    out.U8(e.B);
    out.U8(e.Reserved);
  }
}

void WriteRecordHead(ByteWriter& out, int32_t w, int32_t h, int32_t ox, int32_t oy) {
  out.I32(w);
  out.I32(h);
  out.I32(ox);
  out.I32(oy);
  out.U32(0);
}

uint16_t As555(const TOrv2Image& image, uint16_t pixel) {
  if (image.Is555()) return pixel;
  Rgb5 c = image.UnpackColor(pixel);
  return RGB555(c.R, c.G, c.B);
}

}  // namespace

std::vector<uint8_t> WriteAtz1(const TOrv2ImageLib& library) {
  ByteWriter out;
  WriteHeader(out, atz::kMagicDirect, library.Count(), nullptr);
  for (int32_t n = 0; n < library.Count(); ++n) {
    const TOrv2Image& image = *library.GetImage(n);
    WriteRecordHead(out, image.Width(), image.Height(), image.OffsetX, image.OffsetY);
    const size_t pixels = static_cast<size_t>(image.Width()) * image.Height();
    for (size_t i = 0; i < pixels; ++i) out.U16(As555(image, image.Bits()[i]));
  }
  return out.Take();
}

std::vector<uint8_t> WriteAtz0(const AtzPalette& palette, std::span<const AtzIndexedImage> images) {
  ByteWriter out;
  WriteHeader(out, atz::kMagicIndexed, static_cast<int32_t>(images.size()), &palette);
  for (const AtzIndexedImage& image : images) {
    WriteRecordHead(out, image.Width, image.Height, image.OffsetX, image.OffsetY);
    // A negative height is clamped to 0, since casting it to size_t would give a huge count.
    // Indexes beyond this size are dropped.
    const size_t size = static_cast<size_t>(TOrv2Image::PaddedWidth(image.Width)) *
                        static_cast<size_t>(std::max<int32_t>(image.Height, 0));
    for (size_t i = 0; i < size; ++i) out.U8(i < image.Indexes.size() ? image.Indexes[i] : 0);
  }
  return out.Take();
}

std::optional<std::vector<uint8_t>> WriteAtz0FromLibrary(const TOrv2ImageLib& library) {
  AtzPalette palette{};
  std::map<uint16_t, uint8_t> index_of;
  std::vector<AtzIndexedImage> images;
  for (int32_t n = 0; n < library.Count(); ++n) {
    const TOrv2Image& image = *library.GetImage(n);
    AtzIndexedImage indexed{image.Width(), image.Height(), image.OffsetX, image.OffsetY, {}};
    const size_t pixels = static_cast<size_t>(image.Width()) * image.Height();
    indexed.Indexes.resize(pixels);
    for (size_t i = 0; i < pixels; ++i) {
      const uint16_t colour = As555(image, image.Bits()[i]);
      auto it = index_of.find(colour);
      if (it == index_of.end()) {
        // Tested before the insert: the 256th colour still gets index 255, and the 257th ends the
        // work.
        if (index_of.size() >= palette.size()) return std::nullopt;
        const uint8_t index = static_cast<uint8_t>(index_of.size());
        Rgb5 c = SplitRGB555(colour);
        // PaletteTo5 undoes the scaling: 1 is stored as 8 and 31 as 248, which divide back to 1
        // and 31.
        palette[index] = {static_cast<uint8_t>(c.R * 8), static_cast<uint8_t>(c.G * 8),
                          static_cast<uint8_t>(c.B * 8), 0};
        it = index_of.emplace(colour, index).first;
      }
      indexed.Indexes[i] = it->second;
    }
    images.push_back(std::move(indexed));
  }
  return WriteAtz0(palette, images);
}

}  // namespace vh
