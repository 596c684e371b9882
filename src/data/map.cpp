/*
 * Keeps two map slots in memory and answers movement, sight and ground-drawing queries from the
 * current one. SelectMap switches slots and reads the file if needed; LoadSlot parses it, packs
 * each known cell's set and tile into one number for both grids, and has BuildWalkFlags add the
 * blocked and covered bits. IsWalkable and IsSeeThrough decode the walk grid, while DrawTiles
 * unpacks the tile grid. The tile and object libraries must be filled before a map is loaded,
 * because cells and placements they do not know are skipped at that point.
 */
#include "data/map.h"

#include <limits>

#include "data/ascii_case.h"
#include "data/file_source.h"
#include "data/load_report.h"
#include "data/object_data_list.h"
#include "data/sprite_sink.h"
#include "data/tile_data_list.h"

namespace vh {

TMap::TMap(const TTileDataList& tiles, const TObjectDataList& objects, const FileSource& files,
           Dialogs* dialogs)
    : tiles_(tiles), objects_(objects), files_(files), dialogs_(dialogs) {
  // Both slots exist from the start, so Current and Slot can dereference them before a map is
  // loaded.
  slots_[0] = std::make_unique<TMapSlot>();
  slots_[1] = std::make_unique<TMapSlot>();
}

LoadStatus TMap::SelectMap(std::string_view file_name) {
  if (EqualsIgnoreCase(file_name, Current().MapName)) return LoadStatus::Ok();
  // The slot being left keeps its map. With A in slot 0 and B in slot 1, going from B back to A
  // only flips the index; going on from A to C then loads C over B.
  active_ ^= 1;
  TMapSlot& slot = *slots_[active_];
  if (EqualsIgnoreCase(file_name, slot.MapName)) return LoadStatus::Ok();
  slot.MapName = std::string(file_name);
  std::optional<std::vector<uint8_t>> bytes = files_.ReadWhole(file_name);
  if (!bytes) return LoadStatus::Missing();
  // An empty file changes nothing, as a short header does.
  if (LoadStatus empty = CheckNotEmpty(dialogs_, file_name, *bytes); !empty.ok()) return empty;
  LoadStatus status = LoadSlot(active_, *bytes);
  ReportLoadError(dialogs_, status);
  return status;
}

LoadStatus TMap::LoadSlot(int index, std::span<const uint8_t> bytes) {
  TMapSlot& slot = *slots_[index & 1];
  TMapFile file;
  LoadStatus status = ParseMapFile(bytes, file);
  if (!file.HeaderComplete) return status;  // a bad or short header changes nothing

  slot.MapObjects.clear();
  slot.MapWidth = file.Width;
  slot.MapHeight = file.Height;
  // A file cut short after its header still gets here with the cells it had; the cells beyond them
  // keep their old grid values. Width cannot be 0 inside the loop, since there would be no cells.
  for (size_t i = 0; i < file.Cells.size(); ++i) {
    const TMapCellRecord& cell = file.Cells[i];
    const int32_t set = tiles_.FindSet(cell.Group, cell.SetNo);
    if (set < 0) continue;  // unknown set: the grids keep what they held
    const size_t x = i % static_cast<size_t>(file.Width);
    const size_t y = i / static_cast<size_t>(file.Width);
    // The file packs rows by map width, the grid by kGridSide: in a map 100 wide, cell 205 is
    // column 5 of row 2 and lands at 2 * kGridSide + 5.
    const size_t at = y * kGridSide + x;
    const int64_t value = static_cast<int64_t>(set) * kTilesPerSet + cell.Tile;
    // Set 3, tile 7 packs to 3 * 25 + 7 = 82. Tile 26 of set 3 would give 101, which is tile 1 of
    // set 4, so the tile number is checked separately from the sum.
    if (cell.Tile >= kTilesPerSet || value > kCellTileMask) {
      slot.WalkCells[at] = 0;
      slot.TileCells[at] = kNoTile;
    } else {
      slot.WalkCells[at] = static_cast<uint16_t>(value);
      slot.TileCells[at] = static_cast<uint16_t>(value);
    }
  }
  for (const TMapObjectPlacement& placement : file.Placements)
    if (objects_.IndexOfName(placement.NameText()) != -1) slot.MapObjects.push_back(placement);
  // Comes last because it reads both the tile numbers and the placements kept above.
  BuildWalkFlags(slot);
  return status;
}

void TMap::BuildWalkFlags(TMapSlot& slot) const {
  // Flags are cleared everywhere, also where the set is unknown, so that no footprint or
  // blocked tile of an earlier map stays behind.
  int32_t last_tile = -1;  // neighbouring cells mostly repeat a tile: remember the last answer
  bool last_blocked = false;
  for (int32_t at = 0; at < kGridCells; ++at) {
    uint16_t word = slot.WalkCells[at] & static_cast<uint16_t>(~(kCellObjectBit | kCellBlockedBit));
    if (slot.TileCells[at] != kNoTile) {
      const uint16_t tile = word & kCellTileMask;
      if (tile != last_tile) {
        const TTileSet* set = tiles_.GetSet(tile / kTilesPerSet);
        last_tile = tile;
        last_blocked = set != nullptr && set->Attribute(tile % kTilesPerSet) != 0;
      }
      if (last_blocked) word |= kCellBlockedBit;
    }
    slot.WalkCells[at] = word;
  }
  for (const TMapObjectPlacement& placement : slot.MapObjects) {
    const TObjectData* kind = objects_.GetObject(objects_.IndexOfName(placement.NameText()));
    if (kind == nullptr) continue;
    for (int32_t i = 0; i < kind->MaskHeight; ++i) {
      for (int32_t j = 0; j < kind->MaskWidth; ++j) {
        if (!kind->Covers(i, j)) continue;
        const int64_t cx = static_cast<int64_t>(placement.X) + j;
        // Y names the bottom row of the footprint: with Y = 10 and a mask 3 high, mask rows 0, 1
        // and 2 fall on map rows 8, 9 and 10. The sums are 64-bit because the file's coordinates
        // are not range-checked.
        const int64_t cy = static_cast<int64_t>(placement.Y) + i - kind->MaskHeight + 1;
        if (!InGrid(cx, cy)) continue;
        TCellFlags flags = DecodeCell(slot.WalkCells, cx, cy);
        // Only this flag changes, so a tile's blocked bit survives under an object, and
        // overlapping footprints simply mark the cell again.
        flags.NoObject = false;
        EncodeCell(slot.WalkCells, cx, cy, flags);
      }
    }
  }
}

bool TMap::Inside(int32_t x, int32_t y) const {
  const TMapSlot& slot = Current();
  return x >= 0 && y >= 0 && x < slot.MapWidth && y < slot.MapHeight && InGrid(x, y);
}

bool TMap::IsWalkable(int32_t x, int32_t y) const {
  if (!Inside(x, y)) return false;
  TCellFlags flags = DecodeCell(Current().WalkCells, x, y);
  return flags.NoObject && flags.Walkable;
}

bool TMap::IsSeeThrough(int32_t x, int32_t y) const {
  if (!Inside(x, y)) return false;
  return DecodeCell(Current().WalkCells, x, y).NoObject;
}

void TMap::DrawTiles(SpriteSink& sink) const {
  const TMapSlot& slot = Current();
  // 64-bit loop counters keep a centre near the int32_t limits from overflowing. With the default
  // centre (12, 8) the rows run from -1 to 15, so row -1 is drawn with the blank tile.
  for (int64_t y = static_cast<int64_t>(center_y_) - 9; y <= static_cast<int64_t>(center_y_) + 7;
       ++y) {
    for (int64_t x = static_cast<int64_t>(center_x_) - 12;
         x <= static_cast<int64_t>(center_x_) + 12; ++x) {
      const int64_t wx = 32 * x;
      const int64_t wy = 24 * y;
      if (wx < std::numeric_limits<int32_t>::min() || wx > std::numeric_limits<int32_t>::max() ||
          wy < std::numeric_limits<int32_t>::min() || wy > std::numeric_limits<int32_t>::max())
        continue;  // no such place in the world
      const bool outside = x < 0 || y < 0 || x >= slot.MapWidth || y >= slot.MapHeight ||
                           y * kGridSide + x >= kGridCells;
      const TOrv2Image* image = &blank_tile_;
      if (!outside) {
        const uint16_t v = slot.TileCells[static_cast<size_t>(y * kGridSide + x)];
        // Undoes the packing of LoadSlot: 82 gives set 3, tile 7. kNoTile has to be tested before
        // the division, as it would otherwise pass for a set index.
        const TTileSet* set = v == kNoTile ? nullptr : tiles_.GetSet(v / kTilesPerSet);
        image = set != nullptr ? set->Tiles.GetImage(v % kTilesPerSet) : nullptr;
        if (image == nullptr) continue;  // the tile library lacks this tile: nothing drawn
      }
      sink.DrawSprite(static_cast<int32_t>(wx), static_cast<int32_t>(wy), image, false, 0);
    }
  }
}

}  // namespace vh
