#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/load_status.h"

namespace vh {

// One cell of a map file: the tile set (group and set number) and the tile within it.
struct TMapCellRecord {
  int16_t Group = 0;
  uint8_t SetNo = 0;
  uint8_t Tile = 0;
  friend bool operator==(const TMapCellRecord&, const TMapCellRecord&) = default;
};

// A map object placed on the map (32 bytes in the file).
struct TMapObjectPlacement {
  int32_t X = 0;  // anchor column
  int32_t Y = 0;  // anchor row: the bottom row of the footprint
  std::array<uint8_t, 8> Unused{};
  std::array<char, 16> Name{};  // object kind, zero-padded

  std::string NameText() const;
  void SetName(std::string_view name);
  friend bool operator==(const TMapObjectPlacement&, const TMapObjectPlacement&) = default;
};

// The contents of a map file ("ATZMAP1").
struct TMapFile {
  std::array<uint8_t, 24> Unused1{};
  int32_t Width = 0;   // columns, 0..256
  int32_t Height = 0;  // rows, 0..256
  std::array<uint8_t, 32> Unused2{};
  std::vector<TMapCellRecord> Cells;  // row by row, Width per row
  std::vector<TMapObjectPlacement> Placements;
  // False when the file ended inside its 76-byte header (then nothing else was read).
  bool HeaderComplete = false;
};

inline constexpr const char* kMapMagic = "ATZMAP1";  // and a zero byte
inline constexpr int32_t kMapHeaderSize = 76;
inline constexpr int32_t kMaxMapSide = 256;
// The map reader's error text (the same as the image library's).
inline constexpr const char* kBadMapText = "Not a valid Image Library File";

// Parses a map file. A wrong magic, a width or height outside 0..256 or a negative placement
// count gives kBadFormat and nothing else; a short file gives kTruncated with the complete
// cell records and placements read so far.
LoadStatus ParseMapFile(std::span<const uint8_t> bytes, TMapFile& out);
// Writes Width x Height cells (missing ones as zeros) and the placements.
std::vector<uint8_t> WriteMapFile(const TMapFile& map);

}  // namespace vh
