#include "server/world/world_map.h"

#include "data/file_source.h"
#include "data/map.h"
#include "data/object_data_list.h"
#include "data/tile_data_list.h"
#include "platform/data_folder.h"

namespace vh::server {

WorldMap::WorldMap() = default;
WorldMap::~WorldMap() = default;

bool WorldMap::Load(const std::string& data_dir, const std::string& map_file, std::string& error,
                    const std::string& libraries) {
  std::string tile_file = kDefaultTileLibrary, object_file = kDefaultObjectLibrary;
  if (const size_t comma = libraries.find(','); comma != std::string::npos) {
    tile_file = libraries.substr(0, comma);
    object_file = libraries.substr(comma + 1);
  }
  folder_ = std::make_unique<DataFolder>(data_dir);
  files_ = std::make_unique<DataFolderSource>(*folder_, DataFolder::Origin::kClient);
  tiles_ = std::make_unique<TTileDataList>();
  objects_ = std::make_unique<TObjectDataList>();
  auto failed = [&](const std::string& name, const LoadStatus& status) {
    error = data_dir + ": " + name +
            (status.code == LoadStatus::Code::kMissing ? ": missing" : ": " + status.message);
    return false;
  };
  LoadStatus status = tiles_->LoadFromFile(*files_, tile_file, nullptr);
  if (!status.ok()) return failed(tile_file, status);
  status = objects_->LoadFromFile(*files_, object_file, nullptr);
  if (!status.ok()) return failed(object_file, status);
  map_ = std::make_unique<TMap>(*tiles_, *objects_, *files_, nullptr);
  const std::string name = "map\\" + map_file;
  status = map_->SelectMap(name);
  if (!status.ok()) return failed(name, status);
  return true;
}

int32_t WorldMap::Width() const {
  return map_ ? map_->Current().MapWidth : 0;
}
int32_t WorldMap::Height() const {
  return map_ ? map_->Current().MapHeight : 0;
}

bool WorldMap::IsWalkable(int32_t x, int32_t y) const {
  return map_ != nullptr && map_->IsWalkable(x, y);
}

}  // namespace vh::server
