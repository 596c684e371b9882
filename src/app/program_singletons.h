#pragma once
#include "text/hangul.h"

#include <memory>

namespace vh {

class Clock;
class DataFolder;
class Dialogs;
class FileSource;
class TAnimater;
class TBackScreen;
class TCharImager;
class TMap;
class TMenuClass;
class TObjectDataList;
class TTileDataList;

// The program-wide singletons, made in their fixed order when this is constructed: the
// overlay menu, the scene composer, the animation descriptors (all read), the sprite library
// keeper (the effect and creature libraries preloaded), the tile and object libraries (loaded
// from qdtil.til, then qdobj.obj, once both exist) and the map. The pixel format and the
// darkening tables must be loaded before. They are freed in the order map, tile library,
// object library, sprite keeper, animations, scene, menu. The bitmap-font component lives
// here too; the main window loads its fonts.
class ProgramSingletons {
 public:
  // client_files: the program's own data; server_files: the names the server gives (maps,
  // libraries, scroll pages, sprite appearances), confined to the data folder.
  ProgramSingletons(const FileSource& client_files, const FileSource& server_files,
                    const DataFolder& folder, Clock& clock, Dialogs& dialogs);
  ~ProgramSingletons();
  ProgramSingletons(const ProgramSingletons&) = delete;
  ProgramSingletons& operator=(const ProgramSingletons&) = delete;

  THangul& hangul() { return hangul_; }
  TMenuClass& menu() { return *menu_; }
  TBackScreen& scene() { return *scene_; }
  TAnimater& animater() { return *animater_; }
  TCharImager& imager() { return *imager_; }
  TTileDataList& tiles() { return *tiles_; }
  TObjectDataList& objects() { return *objects_; }
  TMap& map() { return *map_; }

 private:
  THangul hangul_;
  std::unique_ptr<TMenuClass> menu_;
  std::unique_ptr<TBackScreen> scene_;
  std::unique_ptr<TAnimater> animater_;
  std::unique_ptr<TCharImager> imager_;
  std::unique_ptr<TTileDataList> tiles_;
  std::unique_ptr<TObjectDataList> objects_;
  std::unique_ptr<TMap> map_;
};

}  // namespace vh
