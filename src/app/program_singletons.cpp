#include "app/program_singletons.h"

#include "data/map.h"
#include "data/object_data_list.h"
#include "data/tile_data_list.h"
#include "gfx/dark_tables.h"
#include "scene/animater.h"
#include "scene/back_screen.h"
#include "scene/char_imager.h"
#include "scene/menu_class.h"

#include <string>
#include <vector>

namespace vh {

ProgramSingletons::ProgramSingletons(const FileSource& client_files, const FileSource& server_files,
                                     const DataFolder& folder, Clock& clock, Dialogs& dialogs)
    : menu_(std::make_unique<TMenuClass>(clock, hangul_)),
      scene_(std::make_unique<TBackScreen>(hangul_, ProgramDarkTables())) {
  scene_->Create(client_files, dialogs, &server_files);
  scene_->SetMenu(menu_.get());
  animater_ = std::make_unique<TAnimater>(client_files, &dialogs);
  const std::vector<std::string> sprites = ListSpriteFiles(folder);
  // Body libraries are named by appearance bytes from the server.
  imager_ = std::make_unique<TCharImager>(server_files, sprites, clock, &dialogs);
  // The menu is made first and shows item pictures of the sprite keeper, made later.
  menu_->SetItemLibrary(&imager_->ItemLibrary());
  tiles_ = std::make_unique<TTileDataList>();
  objects_ = std::make_unique<TObjectDataList>();
  tiles_->LoadFromFile(client_files, kDefaultTileLibrary, &dialogs);
  objects_->LoadFromFile(client_files, kDefaultObjectLibrary, &dialogs);
  map_ = std::make_unique<TMap>(*tiles_, *objects_, server_files, &dialogs);
}

ProgramSingletons::~ProgramSingletons() {
  map_.reset();
  tiles_.reset();
  objects_.reset();
  imager_.reset();
  animater_.reset();
  scene_.reset();
  menu_.reset();
}

}  // namespace vh
