#pragma once
#include <cstdint>

// The layout of the demo world, shared by the tile, object and map generators and by the tests
// that check the maps' walk grids.
namespace vh::kit {

// Tile sets of the tile library: all in group 1, set numbers 0..4.
inline constexpr int16_t kTileGroup = 1;
enum GroundSet : uint8_t { kGrass = 0, kDirt = 1, kWater = 2, kStone = 3, kSand = 4 };
inline constexpr int kGroundSets = 5;
// Tiles per set (columns x rows) and whether they block walking.
inline constexpr int kGroundColumns[kGroundSets] = {5, 5, 5, 5, 5};
inline constexpr int kGroundRows[kGroundSets] = {2, 1, 1, 1, 1};
inline constexpr bool kGroundBlocks[kGroundSets] = {false, false, true, false, false};

// Map objects of the object library, by name.
inline constexpr const char* kObjectNames[] = {"tree1", "tree2",  "pine",   "bush",   "rock1",
                                               "rock2", "house1", "house2", "fenceh", "fencev",
                                               "well",  "lamp",   "portal"};

// The town: 64 x 64 cells. A lake in the north-east blocks walking, a stone square lies in the
// centre with a well, houses stand around it, dirt roads cross the town, trees line the edges.
inline constexpr int kTownWidth = 64;
inline constexpr int kTownHeight = 64;
// The lake (water): cells x in [kLakeX0, kLakeX1), y in [kLakeY0, kLakeY1), an ellipse inside.
inline constexpr int kLakeCenterX = 48, kLakeCenterY = 14, kLakeRadiusX = 9, kLakeRadiusY = 6;
// The stone square.
inline constexpr int kSquareX0 = 26, kSquareY0 = 26, kSquareX1 = 38, kSquareY1 = 36;
// The roads: a row and a column of dirt through the whole town.
inline constexpr int kRoadRow = 31;     // rows 31 and 32
inline constexpr int kRoadColumn = 31;  // columns 31 and 32
// The well in the square: footprint 2 x 1 with anchor (kWellX, kWellY).
inline constexpr int kWellX = 29, kWellY = 28;
// A house with a 4 x 3 footprint whose anchor (bottom-left) cell is (kHouseX, kHouseY).
inline constexpr int kHouseX = 20, kHouseY = 24;
// A free, walkable cell on the road where a character can start.
inline constexpr int kStartX = 33, kStartY = 33;
// The portal to the field, south of the square: the cell the demo server sends a player
// across from. Its picture lies flat on the ground and leaves the cell walkable.
inline constexpr int kTownPortalX = 33, kTownPortalY = 38;

// The field: 40 x 30 cells of grass and sand with rocks and bushes, a pond in the middle.
inline constexpr int kFieldWidth = 40;
inline constexpr int kFieldHeight = 30;
inline constexpr int kPondCenterX = 20, kPondCenterY = 15, kPondRadiusX = 4, kPondRadiusY = 3;
// The portal back to the town.
inline constexpr int kFieldPortalX = 15, kFieldPortalY = 6;

}  // namespace vh::kit
