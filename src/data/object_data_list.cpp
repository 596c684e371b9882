#include "data/object_data_list.h"

#include <cstring>

#include "data/ascii_case.h"
#include "data/byte_reader.h"
#include "data/byte_writer.h"
#include "data/file_source.h"
#include "data/library_limits.h"
#include "data/load_report.h"

namespace vh {
namespace {

// Eight bytes of magic and a four-byte record count.
constexpr size_t kHeaderSize = 12;
// A 16-byte name and six 32-bit numbers: 16 + 6 * 4 = 40.
constexpr size_t kRecordHeadSize = 40;

}  // namespace

std::string TObjectData::NameText() const {
  size_t n = 0;
  while (n < Name.size() && Name[n] != 0) ++n;
  return std::string(Name.data(), n);
}

void TObjectData::SetName(std::string_view name) {
  // Zeroes the whole field first, so a shorter name leaves nothing of the old one behind; input
  // past 16 characters is cut.
  Name.fill(0);
  std::memcpy(Name.data(), name.data(), std::min(name.size(), Name.size()));
}

bool TObjectData::Covers(int32_t i, int32_t j) const {
  if (i < 0 || j < 0 || i >= MaskHeight || j >= MaskWidth) return false;
  // With a mask 4 wide, row 2, column 1 is byte 2 * 4 + 1 = 9. The size test below covers a Mask
  // shorter than its public width and height claim.
  const size_t at = static_cast<size_t>(i) * MaskWidth + j;
  return at < Mask.size() && Mask[at] != 0;
}

std::unique_ptr<TObjectData> NewObjectData(std::string_view name, int32_t mask_width,
                                           int32_t mask_height, int32_t image_width,
                                           int32_t image_height, int32_t offset_x,
                                           int32_t offset_y) {
  auto object = std::make_unique<TObjectData>();
  object->SetName(name);
  object->MaskWidth = mask_width;
  object->MaskHeight = mask_height;
  object->ImageWidth = image_width;
  object->ImageHeight = image_height;
  object->ImageOffsetX = offset_x;
  object->ImageOffsetY = offset_y;
  object->Image = std::make_unique<TOrv2Image>(image_width, image_height, offset_x, offset_y);
  // A negative side counts as 0 and gives an empty mask.
  object->Mask.assign(static_cast<size_t>(std::max(mask_width, 0)) * std::max(mask_height, 0), 0);
  return object;
}

bool ObjectNameEquals(std::string_view name, const std::array<char, 16>& stored) {
  for (size_t i = 0; i < stored.size(); ++i) {
    // Past its end, name reads as zeros, just like the stored padding. Equal zeros end the
    // comparison, so stored bytes after the first zero do not matter, and a longer name matches on
    // its first 16 characters.
    const char a = i < name.size() ? name[i] : 0;
    if (AsciiLower(a) != AsciiLower(stored[i])) return false;
    if (a == 0) return true;
  }
  return true;
}

int32_t TObjectDataList::IndexOfName(std::string_view name) const {
  // Among entries with the same name the lowest index wins, so a duplicate added later is not
  // found by name.
  for (size_t i = 0; i < objects_.size(); ++i)
    if (ObjectNameEquals(name, objects_[i]->Name)) return static_cast<int32_t>(i);
  return -1;
}

int32_t TObjectDataList::Add(std::unique_ptr<TObjectData> object) {
  if (!object) return -1;
  objects_.push_back(std::move(object));
  ++generation_;
  return Count() - 1;
}

LoadStatus TObjectDataList::LoadFromBytes(std::span<const uint8_t> bytes) {
  ByteReader in(bytes);
  if (!in.Has(kHeaderSize)) return LoadStatus::Truncated();
  std::span<const uint8_t> header = in.Take(kHeaderSize);
  if (!MagicMatches(header, kObjectLibraryMagic) || header[7] != 0)
    return LoadStatus::BadFormat(kBadObjectLibraryText);
  const int32_t count = ByteReader(header.subspan(8)).I32();
  if (count < 0) return LoadStatus::BadFormat(kBadObjectLibraryText);
  Clear();

  for (int32_t n = 0; n < count; ++n) {
    if (!in.Has(kRecordHeadSize)) return LoadStatus::Truncated();
    auto object = std::make_unique<TObjectData>();
    in.Bytes(object->Name.data(), object->Name.size());
    object->MaskWidth = in.I32();
    object->MaskHeight = in.I32();
    object->ImageWidth = in.I32();
    object->ImageHeight = in.I32();
    object->ImageOffsetX = in.I32();
    object->ImageOffsetY = in.I32();
    for (int32_t v :
         {object->MaskWidth, object->MaskHeight, object->ImageWidth, object->ImageHeight})
      if (v < 0 || v > kMaxLibrarySide) return LoadStatus::BadFormat(kBadObjectLibraryText);
    const uint64_t image_bytes =
        static_cast<uint64_t>(object->ImageWidth) * object->ImageHeight * 2;
    const uint64_t mask_bytes = static_cast<uint64_t>(object->MaskWidth) * object->MaskHeight;
    if (!in.Has(image_bytes + mask_bytes)) return LoadStatus::Truncated();
    std::span<const uint8_t> pixels = in.Take(image_bytes);
    std::span<const uint8_t> mask = in.Take(mask_bytes);
    object->Image = std::make_unique<TOrv2Image>(object->ImageWidth, object->ImageHeight,
                                                 object->ImageOffsetX, object->ImageOffsetY);
    PlaceStoredRows(*object->Image, pixels.data(), object->ImageWidth, object->ImageHeight);
    object->Image->PrepareSpans();
    object->Mask.assign(mask.begin(), mask.end());
    Add(std::move(object));
  }
  return LoadStatus::Ok();
}

LoadStatus TObjectDataList::LoadFromFile(const FileSource& files, const std::string& file_name,
                                         Dialogs* dialogs) {
  // LoadFromBytes is not called for a missing or empty file, so the present entries stay.
  return LoadFileAndReport(files, file_name, dialogs,
                           [this](std::span<const uint8_t> bytes) { return LoadFromBytes(bytes); });
}

std::vector<uint8_t> WriteObjectLibrary(const TObjectDataList& library) {
  ByteWriter out;
  out.Field(kObjectLibraryMagic, 8);
  out.I32(library.Count());
  for (int32_t n = 0; n < library.Count(); ++n) {
    const TObjectData& object = *library.GetObject(n);
    for (char c : object.Name) out.U8(static_cast<uint8_t>(c));
    out.I32(object.MaskWidth);
    out.I32(object.MaskHeight);
    out.I32(object.ImageWidth);
    out.I32(object.ImageHeight);
    out.I32(object.ImageOffsetX);
    out.I32(object.ImageOffsetY);
    // Goes by ImageWidth and ImageHeight even without an Image, writing zeros then, so the pixel
    // data has the length the record head announces.
    for (int32_t y = 0; y < object.ImageHeight; ++y)
      for (int32_t x = 0; x < object.ImageWidth; ++x)
        out.U16(object.Image ? object.Image->Pixel(x, y) : 0);
    for (int32_t i = 0; i < object.MaskHeight; ++i)
      for (int32_t j = 0; j < object.MaskWidth; ++j) {
        // Mask bytes that are absent become 0, which keeps the next record at its expected
        // position.
        const size_t at = static_cast<size_t>(i) * object.MaskWidth + j;
        out.U8(at < object.Mask.size() ? object.Mask[at] : 0);
      }
  }
  return out.Take();
}

}  // namespace vh
