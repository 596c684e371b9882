#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/cell_word.h"
#include "data/load_status.h"
#include "data/map_file.h"
#include "gfx/orv2_image.h"

namespace vh {

class Dialogs;
class FileSource;
class SpriteSink;
class TObjectDataList;
class TTileDataList;

// One loaded map: its name, size, the walk grid (flags and tile numbers), the tile grid for
// drawing and the placements whose object kind the object library knows.
struct TMapSlot {
  std::string MapName;
  int32_t MapWidth = 100;
  int32_t MapHeight = 100;
  CellGrid WalkCells{};
  CellGrid TileCells{};
  std::vector<TMapObjectPlacement> MapObjects;
};

// TileCells value of a cell whose tile cannot be stored (a tile number of 25 or more, or a
// set index too large for the 13-bit tile number): nothing is drawn, the cell is walkable.
inline constexpr uint16_t kNoTile = 0xFFFF;

// The map: two slots so that going back and forth between two neighbouring maps reloads
// neither, the view centre in cells, and the drawing of the visible ground.
class TMap {
 public:
  // The libraries must outlive the map; maps are read from files (server names: a source that
  // confines them to the data folder); failures are shown through dialogs (may be null).
  TMap(const TTileDataList& tiles, const TObjectDataList& objects, const FileSource& files,
       Dialogs* dialogs);

  int ActiveSlot() const { return active_; }
  const TMapSlot& Slot(int index) const { return *slots_[index & 1]; }
  const TMapSlot& Current() const { return *slots_[active_]; }
  // The current slot's placements; the object manager reads them after SelectMap.
  const std::vector<TMapObjectPlacement>& ActiveObjects() const { return Current().MapObjects; }
  const TOrv2Image& BlankTile() const { return blank_tile_; }

  int32_t CenterX() const { return center_x_; }
  int32_t CenterY() const { return center_y_; }
  void SetCenter(int32_t x, int32_t y) {
    center_x_ = x;
    center_y_ = y;
  }

  // Makes the named map current (names compared with letter case ignored): nothing when it is
  // current already; otherwise the other slot becomes current and, unless it holds that map,
  // takes the name and the file is loaded into it. A missing file loads nothing silently;
  // other failures are shown in a message box.
  LoadStatus SelectMap(std::string_view file_name);
  // Loads a map file's bytes into a slot as SelectMap does.
  LoadStatus LoadSlot(int index, std::span<const uint8_t> bytes);

  // Inside the current map, not blocked by its tile and not covered by an object.
  bool IsWalkable(int32_t x, int32_t y) const;
  // Inside the current map and not covered by an object.
  bool IsSeeThrough(int32_t x, int32_t y) const;

  // Draws the 25 x 17 cells around the centre (rows CenterY - 9 .. CenterY + 7, columns
  // CenterX - 12 .. CenterX + 12) at world pixel (32 x, 24 y), opaque, light class 0; cells
  // outside the map draw BlankTile; a cell whose set or tile the tile library lacks draws
  // nothing.
  void DrawTiles(SpriteSink& sink) const;

 private:
  bool Inside(int32_t x, int32_t y) const;
  void BuildWalkFlags(TMapSlot& slot) const;

  const TTileDataList& tiles_;
  const TObjectDataList& objects_;
  const FileSource& files_;
  Dialogs* dialogs_;
  int active_ = 0;
  std::array<std::unique_ptr<TMapSlot>, 2> slots_;
  TOrv2Image blank_tile_{32, 24, 0, 0};
  int32_t center_x_ = 12;
  int32_t center_y_ = 8;
};

}  // namespace vh
