#pragma once
#include "ports/subsystems.h"

namespace vh {

class Dialogs;
class FileSource;
class SpriteSink;
class TMap;
class TObjectDataList;
class TTileDataList;

// The tile and object libraries as the dispatcher changes them (message 53). The names come
// from the server: files is a source confined to the data folder.
class DataLibraries : public LibraryLoader {
 public:
  DataLibraries(TTileDataList& tiles, TObjectDataList& objects, const FileSource& files,
                Dialogs& dialogs)
      : tiles_(tiles), objects_(objects), files_(files), dialogs_(dialogs) {}
  void LoadTileLibrary(const std::string& file_name) override;
  void LoadObjectLibrary(const std::string& file_name) override;

 private:
  TTileDataList& tiles_;
  TObjectDataList& objects_;
  const FileSource& files_;
  Dialogs& dialogs_;
};

// The map's ground, drawn into the scene composer.
class MapGroundDrawer : public MapGround {
 public:
  MapGroundDrawer(const TMap& map, SpriteSink& sink) : map_(map), sink_(sink) {}
  void DrawTiles() override;

 private:
  const TMap& map_;
  SpriteSink& sink_;
};

}  // namespace vh
