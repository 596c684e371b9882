#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/load_status.h"
#include "data/orv2_image_lib.h"

namespace vh {

class Dialogs;
class FileSource;

// One tile set of the tile library: Columns x Rows tiles of TileWidth x TileHeight pixels.
struct TTileSet {
  int16_t GroupId = 0;
  int16_t SetNo = 0;
  uint32_t Reserved = 0;
  int32_t Columns = 0;
  int32_t Rows = 0;
  int32_t TileWidth = 0;
  int32_t TileHeight = 0;
  std::vector<uint8_t> Attributes;  // one per tile: 0 walkable, other values block walking
  TOrv2ImageLib Tiles;              // one image per tile, offsets 0

  int64_t TileCount() const { return static_cast<int64_t>(Columns) * Rows; }
  // Walk attribute of a tile; 0 (walkable) for a tile number the set does not have.
  uint8_t Attribute(int32_t tile) const {
    return tile < 0 || static_cast<size_t>(tile) >= Attributes.size()
               ? 0
               : Attributes[static_cast<size_t>(tile)];
  }
};

// A set of columns x rows blank tiles of the given size, all walkable.
std::unique_ptr<TTileSet> NewTileSet(int16_t group, int16_t set_no, int32_t columns, int32_t rows,
                                     int32_t tile_width, int32_t tile_height);

// The tile library ("qdtil.til" by default).
class TTileDataList {
 public:
  int32_t Count() const { return static_cast<int32_t>(sets_.size()); }
  // Index of the first set whose key is (group, set_no), or -1.
  int32_t FindSet(int16_t group, int16_t set_no) const;
  TTileSet* GetSet(int32_t index) {
    return index < 0 || index >= Count() ? nullptr : sets_[static_cast<size_t>(index)].get();
  }
  const TTileSet* GetSet(int32_t index) const {
    return index < 0 || index >= Count() ? nullptr : sets_[static_cast<size_t>(index)].get();
  }
  void Clear() { sets_.clear(); }
  int32_t Add(std::unique_ptr<TTileSet> set);

  // Replaces the sets with a ".til" file's. A wrong magic or a negative count keeps the sets
  // held ("Not a valid Tile Library File"); an absurd size in a record refuses the rest of the
  // file with the same text; a short file keeps the sets read completely and gives the read
  // error.
  LoadStatus LoadFromBytes(std::span<const uint8_t> bytes);
  // A missing file is ignored silently; other failures are shown in a message box.
  LoadStatus LoadFromFile(const FileSource& files, const std::string& file_name, Dialogs* dialogs);

 private:
  std::vector<std::unique_ptr<TTileSet>> sets_;
};

inline constexpr const char* kBadTileLibraryText = "Not a valid Tile Library File";
inline constexpr const char* kTileLibraryMagic = "ATZTIL1";  // and a zero byte
inline constexpr const char* kDefaultTileLibrary = "qdtil.til";

// The ".til" file of a library: each tile's first TileWidth pixels of each row.
std::vector<uint8_t> WriteTileLibrary(const TTileDataList& library);

}  // namespace vh
