// The panels' pictures stored in the program.
#include "app/game_client.h"
#include "app/program_pictures.h"
#include "data/memory_file_source.h"
#include "platform/log.h"

namespace vh {

namespace {

constexpr const char* kBottomPictures = "panels\\bottom.atz";
constexpr const char* kItemPictures = "panels\\item.atz";
constexpr const char* kAttribPictures = "panels\\attrib.atz";

void LoadPictures(const FileSource& files, const char* name, TOrv2ImageLib& pictures) {
  // The program's own pictures, stored in it: a broken one leaves its panel on a plain backing.
  if (!pictures.LoadFromFile(files, name, nullptr).ok())
    Log(LogLevel::kWarning, "%s is missing or broken; its panel shows no picture", name);
}

}  // namespace

void GameClient::LoadPanelPictures() {
  MemoryFileSource pictures;
  AddProgramPictures(pictures);
  LoadPictures(pictures, kBottomPictures, bottom_pictures_);
  LoadPictures(pictures, kItemPictures, item_pictures_);
  LoadPictures(pictures, kAttribPictures, attrib_pictures_);
}

}  // namespace vh
