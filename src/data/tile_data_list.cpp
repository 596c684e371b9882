/*
 * Turns a tile library's bytes into owned TTileSet objects and back. The layout is a header with
 * magic and set count, then one record per set: a fixed head, the 16-bit pixels tile by tile, and
 * one attribute byte per tile. LoadFromBytes and WriteTileLibrary follow this order field by
 * field, so a change to one needs the same change in the other. Sets stay in file order, and an
 * index from FindSet or Add is what GetSet takes until the list is cleared or reloaded.
 */
#include "data/tile_data_list.h"

#include "data/ascii_case.h"
#include "data/byte_reader.h"
#include "data/byte_writer.h"
#include "data/file_source.h"
#include "data/library_limits.h"
#include "data/load_report.h"

namespace vh {
namespace {

constexpr size_t kHeaderSize = 12;
// Two 16-bit keys, the reserved word and four 32-bit sizes: 2 + 2 + 4 + 16 = 24.
constexpr size_t kRecordHeadSize = 24;

bool MagicOk(std::span<const uint8_t> header) {
  return MagicMatches(header, kTileLibraryMagic) && header[7] == 0;
}

}  // namespace

std::unique_ptr<TTileSet> NewTileSet(int16_t group, int16_t set_no, int32_t columns, int32_t rows,
                                     int32_t tile_width, int32_t tile_height) {
  auto set = std::make_unique<TTileSet>();
  set->GroupId = group;
  set->SetNo = set_no;
  set->Columns = columns;
  set->Rows = rows;
  set->TileWidth = tile_width;
  set->TileHeight = tile_height;
  // A negative count becomes 0 here, because the cast to size_t below would turn it into a huge
  // allocation.
  const int64_t count = set->TileCount() > 0 ? set->TileCount() : 0;
  set->Attributes.assign(static_cast<size_t>(count), 0);
  for (int64_t t = 0; t < count; ++t)
    set->Tiles.Add(std::make_unique<TOrv2Image>(tile_width, tile_height, 0, 0));
  return set;
}

int32_t TTileDataList::FindSet(int16_t group, int16_t set_no) const {
  for (size_t i = 0; i < sets_.size(); ++i)
    if (sets_[i]->GroupId == group && sets_[i]->SetNo == set_no) return static_cast<int32_t>(i);
  return -1;
}

int32_t TTileDataList::Add(std::unique_ptr<TTileSet> set) {
  // Refusing null keeps every held pointer valid, which FindSet relies on when it dereferences
  // without a check. Duplicate keys are accepted; FindSet then keeps returning the earlier set.
  if (!set) return -1;
  sets_.push_back(std::move(set));
  return Count() - 1;
}

LoadStatus TTileDataList::LoadFromBytes(std::span<const uint8_t> bytes) {
  ByteReader in(bytes);
  if (!in.Has(kHeaderSize)) return LoadStatus::Truncated();
  std::span<const uint8_t> header = in.Take(kHeaderSize);
  if (!MagicOk(header)) return LoadStatus::BadFormat(kBadTileLibraryText);
  const int32_t count = ByteReader(header.subspan(8)).I32();
  if (count < 0) return LoadStatus::BadFormat(kBadTileLibraryText);
  sets_.clear();

  for (int32_t n = 0; n < count; ++n) {
    if (!in.Has(kRecordHeadSize)) return LoadStatus::Truncated();
    auto set = std::make_unique<TTileSet>();
    set->GroupId = in.I16();
    set->SetNo = in.I16();
    set->Reserved = in.U32();
    set->Columns = in.I32();
    set->Rows = in.I32();
    set->TileWidth = in.I32();
    set->TileHeight = in.I32();
    for (int32_t v : {set->Columns, set->Rows, set->TileWidth, set->TileHeight})
      if (v < 0 || v > kMaxLibrarySide) return LoadStatus::BadFormat(kBadTileLibraryText);
    const uint64_t tiles = static_cast<uint64_t>(set->TileCount());
    const uint64_t tile_bytes = static_cast<uint64_t>(set->TileWidth) * set->TileHeight * 2;
    // Checks pixels and attributes together before either is taken: 2 x 3 tiles of 4 x 4 pixels
    // need 6 * 32 + 6 = 198 bytes.
    if (!in.Has(tiles * tile_bytes + tiles)) return LoadStatus::Truncated();
    std::span<const uint8_t> pixels = in.Take(tiles * tile_bytes);
    std::span<const uint8_t> attributes = in.Take(tiles);
    set->Attributes.assign(attributes.begin(), attributes.end());
    for (uint64_t t = 0; t < tiles; ++t) {
      auto image = std::make_unique<TOrv2Image>(set->TileWidth, set->TileHeight, 0, 0);
      PlaceStoredRows(*image, pixels.data() + t * tile_bytes, set->TileWidth, set->TileHeight);
      image->PrepareSpans();
      set->Tiles.Add(std::move(image));
    }
    // Appended only once pixels and attributes are both in, so an early return above never leaves
    // a half-read set in the list.
    sets_.push_back(std::move(set));
  }
  return LoadStatus::Ok();
}

LoadStatus TTileDataList::LoadFromFile(const FileSource& files, const std::string& file_name,
                                       Dialogs* dialogs) {
  return LoadFileAndReport(files, file_name, dialogs,
                           [this](std::span<const uint8_t> bytes) { return LoadFromBytes(bytes); });
}

std::vector<uint8_t> WriteTileLibrary(const TTileDataList& library) {
  ByteWriter out;
  out.Field(kTileLibraryMagic, 8);
  out.I32(library.Count());
  for (int32_t n = 0; n < library.Count(); ++n) {
    const TTileSet& set = *library.GetSet(n);
    out.I16(set.GroupId);
    out.I16(set.SetNo);
    out.U32(set.Reserved);
    out.I32(set.Columns);
    out.I32(set.Rows);
    out.I32(set.TileWidth);
    out.I32(set.TileHeight);
    const int64_t tiles = set.TileCount() > 0 ? set.TileCount() : 0;
    for (int64_t t = 0; t < tiles; ++t) {
      // A missing image is written as zero pixels, since the reader works out the record's length
      // from the head alone.
      const TOrv2Image* image = set.Tiles.GetImage(static_cast<int32_t>(t));
      for (int32_t y = 0; y < set.TileHeight; ++y)
        for (int32_t x = 0; x < set.TileWidth; ++x)
          out.U16(image != nullptr ? image->Pixel(x, y) : 0);
    }
    for (int64_t t = 0; t < tiles; ++t) out.U8(set.Attribute(static_cast<int32_t>(t)));
  }
  return out.Take();
}

}  // namespace vh
