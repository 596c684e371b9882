/*
 * Passes each call on to the libraries or the map given at construction; just references are held,
 * so those objects must outlive these.
 */
#include "app/world_parts.h"

#include "data/map.h"
#include "data/object_data_list.h"
#include "data/tile_data_list.h"

namespace vh {

void DataLibraries::LoadTileLibrary(const std::string& file_name) {
  tiles_.LoadFromFile(files_, file_name, &dialogs_);
}

void DataLibraries::LoadObjectLibrary(const std::string& file_name) {
  objects_.LoadFromFile(files_, file_name, &dialogs_);
}

void MapGroundDrawer::DrawTiles() {
  map_.DrawTiles(sink_);
}

}  // namespace vh
