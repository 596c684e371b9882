#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace vh {

// Map grids are 256 x 256 whatever the map's size; cell (x, y) is at y * 256 + x.
inline constexpr int32_t kGridSide = 256;
inline constexpr int32_t kGridCells = kGridSide * kGridSide;
using CellGrid = std::array<uint16_t, kGridCells>;

// A cell word of the walk grid: bits 0..12 the ground tile number (tile-set index * 25 + tile
// number in the set), bit 13 spare (never set here), bit 14 the tile blocks walking, bit 15 a
// map object's footprint covers the cell. Each truth value is true when its bit is clear.
struct TCellFlags {
  bool NoObject = false;
  bool Walkable = false;
  bool Spare = false;
  uint16_t Tile = 0;
  friend bool operator==(const TCellFlags&, const TCellFlags&) = default;
};

inline constexpr uint16_t kCellTileMask = 0x1FFF;
inline constexpr uint16_t kCellSpareBit = 1 << 13;
inline constexpr uint16_t kCellBlockedBit = 1 << 14;
inline constexpr uint16_t kCellObjectBit = 1 << 15;
// Tiles per set a cell can address.
inline constexpr int32_t kTilesPerSet = 25;

inline bool InGrid(int64_t x, int64_t y) {
  return x >= 0 && y >= 0 && x < kGridSide && y < kGridSide;
}

// All false and tile 0 outside 0..255.
inline TCellFlags DecodeCell(const CellGrid& grid, int64_t x, int64_t y) {
  if (!InGrid(x, y)) return {};
  const uint16_t word = grid[static_cast<size_t>(y * kGridSide + x)];
  return {(word & kCellObjectBit) == 0, (word & kCellBlockedBit) == 0, (word & kCellSpareBit) == 0,
          static_cast<uint16_t>(word & kCellTileMask)};
}

// Writes nothing outside 0..255.
inline void EncodeCell(CellGrid& grid, int64_t x, int64_t y, const TCellFlags& flags) {
  if (!InGrid(x, y)) return;
  uint16_t word = flags.Tile & kCellTileMask;
  if (!flags.NoObject) word |= kCellObjectBit;
  if (!flags.Walkable) word |= kCellBlockedBit;
  if (!flags.Spare) word |= kCellSpareBit;
  grid[static_cast<size_t>(y * kGridSide + x)] = word;
}

}  // namespace vh
