/*
 * Decodes an image library from bytes into a list of owned images. The file path reads the whole
 * file and hands it to the byte path, which checks the header, then walks the records in order,
 * turning each into 16-bit pixels. Images are appended one at a time, so a record's position in
 * the file is its index. Pixel data is copied, so the input buffer may go once loading returns.
 */
#include "data/orv2_image_lib.h"

#include "data/ascii_case.h"
#include "data/atz_format.h"
#include "data/byte_reader.h"
#include "data/file_source.h"
#include "data/load_report.h"
#include "platform/dialogs.h"

namespace vh {

int32_t TOrv2ImageLib::Add(std::unique_ptr<TOrv2Image> image) {
  if (!image) return -1;
  images_.push_back(std::move(image));
  return Count() - 1;
}

LoadStatus TOrv2ImageLib::LoadFromBytes(std::span<const uint8_t> bytes) {
  images_.clear();
  ByteReader in(bytes);
  if (!in.Has(atz::kHeaderSize)) return LoadStatus::Truncated();
  std::span<const uint8_t> header = in.Take(atz::kHeaderSize);
  const bool indexed = MagicMatches(header, atz::kMagicIndexed);
  if (!indexed && !MagicMatches(header, atz::kMagicDirect))
    return LoadStatus::BadFormat(kBadImageLibraryText);
  // A second reader over the header leaves the main one at the first record. The count follows the
  // four magic bytes.
  ByteReader head(header);
  head.Skip(4);
  const int32_t count = head.I32();
  if (count < 0) return LoadStatus::BadFormat(kBadImageLibraryText);
  std::span<const uint8_t> palette = header.subspan(atz::kPaletteOffset, 4 * atz::kPaletteEntries);

  for (int32_t n = 0; n < count; ++n) {
    if (!in.Has(atz::kRecordHeadSize)) return LoadStatus::Truncated();
    const int32_t w = in.I32();
    const int32_t h = in.I32();
    const int32_t offset_x = in.I32();
    const int32_t offset_y = in.I32();
    in.Skip(4);
    if (w < 0 || h < 0 || w > atz::kMaxImageSide || h > atz::kMaxImageSide)
      return LoadStatus::BadFormat(kBadImageLibraryText);
    // Rows are stored at padded width, so the padding counts towards the bytes to read. Widening
    // first keeps the product in 64 bits.
    const uint64_t pixels = static_cast<uint64_t>(TOrv2Image::PaddedWidth(w)) * h;
    const uint64_t size = indexed ? pixels : pixels * 2;
    if (!in.Has(size)) return LoadStatus::Truncated();
    std::span<const uint8_t> data = in.Take(size);

    auto image = std::make_unique<TOrv2Image>(w, h, offset_x, offset_y);
    uint16_t* bits = image->Bits();
    if (indexed) {
      for (uint64_t i = 0; i < pixels; ++i) {
        // Palette entries are four bytes apart and the fourth is unused: index 3 reads bytes 12 to
        // 14.
        const uint8_t* entry = palette.data() + 4 * data[i];
        bits[i] = image->PackColor(atz::PaletteTo5(entry[0]), atz::PaletteTo5(entry[1]),
                                   atz::PaletteTo5(entry[2]));
      }
    } else {
      for (uint64_t i = 0; i < pixels; ++i) {
        // Low byte first: 0x34, 0x12 gives 0x1234.
        uint16_t v = static_cast<uint16_t>(data[2 * i] | (data[2 * i + 1] << 8));
        if (!image->Is555()) {
          Rgb5 c = SplitRGB555(v);
          v = image->PackColor(c.R, c.G, c.B);
        }
        bits[i] = v;
      }
    }
    image->SetTransparentColor(TransparentColor);
    // Runs are found by comparing pixels with the transparent colour, so both must be set by now.
    image->PrepareSpans();
    images_.push_back(std::move(image));
  }
  return LoadStatus::Ok();
}

LoadStatus TOrv2ImageLib::LoadFromFile(const FileSource& files, const std::string& file_name,
                                       Dialogs* dialogs) {
  std::optional<std::vector<uint8_t>> bytes = files.ReadWhole(file_name);
  if (!bytes) {
    if (dialogs != nullptr) dialogs->MessageBox(kMessageCaption, MissingFileText(file_name));
    return LoadStatus::Missing();
  }
  if (LoadStatus empty = CheckNotEmpty(dialogs, file_name, *bytes); !empty.ok()) {
    images_.clear();  // as for a file too short for its header
    return empty;
  }
  LoadStatus status = LoadFromBytes(*bytes);
  ReportLoadError(dialogs, status);
  return status;
}

}  // namespace vh
