#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace vh {
class DataFolder;
class DataFolderSource;
class TMap;
class TObjectDataList;
class TTileDataList;
}  // namespace vh

namespace vh::server {

// The walk grid of one map of a data folder, read with the client's own tile library, object
// library and map readers, so that the server's walkers block exactly where the client does.
class WorldMap {
 public:
  WorldMap();
  ~WorldMap();
  WorldMap(const WorldMap&) = delete;
  WorldMap& operator=(const WorldMap&) = delete;

  // Reads the tile and object libraries ("tile,object"; empty: "qdtil.til,qdobj.obj") and
  // "map\<map_file>" from the folder. False, with a reason, when one of them is missing or
  // unreadable.
  bool Load(const std::string& data_dir, const std::string& map_file, std::string& error,
            const std::string& libraries = "");

  int32_t Width() const;
  int32_t Height() const;
  // Inside the map, not on a blocking tile and not under a map object.
  bool IsWalkable(int32_t x, int32_t y) const;

 private:
  std::unique_ptr<DataFolder> folder_;
  std::unique_ptr<DataFolderSource> files_;
  std::unique_ptr<TTileDataList> tiles_;
  std::unique_ptr<TObjectDataList> objects_;
  std::unique_ptr<TMap> map_;
};

}  // namespace vh::server
