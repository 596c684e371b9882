#pragma once
// A small complete data folder written with the project's writers: every file the start-up
// reads, a tile and an object library and one map.
#include "data/atz_writer.h"
#include "data/dark_table_file.h"
#include "data/map_file.h"
#include "data/object_data_list.h"
#include "data/orv2_image_lib.h"
#include "data/tile_data_list.h"
#include "platform/temp_folder.h"
#include "scene/light_table.h"
#include "scene/scene_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vh::testing {

inline constexpr uint16_t kGroundColour = RGB555(4, 20, 6);
inline constexpr uint16_t kRockColour = RGB555(24, 24, 24);
inline constexpr int kMapWidth = 30;
inline constexpr int kMapHeight = 20;

// Copies by iterator range, because the bytes may hold zeros and a conversion from a C string
// would stop at the first one.
inline void Put(const TempFolder& folder, const std::string& name,
                const std::vector<uint8_t>& bytes) {
  folder.Write(name, std::string(bytes.begin(), bytes.end()));
}

inline std::vector<uint8_t> OneImageLibrary(int32_t w, int32_t h, uint16_t colour) {
  TOrv2ImageLib lib;
  lib.Add(test::Filled(w, h, colour));
  return WriteAtz1(lib);
}

inline void WriteDataSet(const TempFolder& folder) {
  Put(folder, "bitmask.dat", {1});
  DarkTables tables;
  test::ShadeTables(tables);
  // The tables count from 1, so the loop includes kDarkTableCount itself and the first file is
  // dec1.tbl.
  for (int k = 1; k <= kDarkTableCount; ++k)
    Put(folder, "dec" + std::to_string(k) + ".tbl", WriteDarkTable(tables.Table(k)));
  Put(folder, "bubble.atz", test::BubbleLibraryBytes());
  Put(folder, "ect.atz", test::FrameLibraryBytes());
  Put(folder, "Grid1.Tbl", WriteLightTable(test::RadialStamp(160, 160)));
  Put(folder, "Grid2.Tbl", WriteLightTable(test::RadialStamp(240, 240)));
  Put(folder, "Grid3.Tbl", WriteLightTable(test::RadialStamp(640, 360)));
  Put(folder, "Han.Fnt", test::SetMarkingHanFont().Bytes());
  Put(folder, "Eng.Fnt", test::DotEngFont().Bytes());
  Put(folder, "WinToSan.Tbl", test::Cp949CodeTable());
  Put(folder, "Item.Atz", OneImageLibrary(24, 24, RGB555(31, 0, 0)));
  Put(folder, "magic.Atz", OneImageLibrary(24, 24, RGB555(0, 0, 31)));
  Put(folder, "sprite/none.atz", OneImageLibrary(4, 4, RGB555(31, 31, 0)));

  TTileDataList tiles;
  auto set = NewTileSet(1, 0, 1, 1, 32, 24);
  // The picture is painted before the set is moved into the list, as the local pointer is empty
  // after that.
  set->Tiles.GetImage(0)->Clear(kGroundColour);
  tiles.Add(std::move(set));
  Put(folder, "qdtil.til", WriteTileLibrary(tiles));

  TObjectDataList objects;
  auto rock = NewObjectData("rock", 1, 1, 32, 24, 0, 0);
  rock->Image->Clear(kRockColour);
  rock->Mask[0] = 1;
  objects.Add(std::move(rock));
  Put(folder, "qdobj.obj", WriteObjectLibrary(objects));

  TMapFile map;
  map.Width = kMapWidth;
  map.Height = kMapHeight;
  // One record for each cell, 30 * 20 = 600, all alike, so the ground has the same colour wherever
  // no object or character covers it.
  map.Cells.assign(static_cast<size_t>(kMapWidth) * kMapHeight, TMapCellRecord{1, 0, 0});
  TMapObjectPlacement placement;
  // Two cells east and two north of (10, 8), where the fixture's Enter puts the player: near
  // enough to be on the screen, and right on the diagonal that the walk to (13, 5) would otherwise
  // take.
  placement.X = 12;
  placement.Y = 6;
  placement.SetName("rock");
  map.Placements.push_back(placement);
  Put(folder, "map/town.map", WriteMapFile(map));
}

}  // namespace vh::testing
