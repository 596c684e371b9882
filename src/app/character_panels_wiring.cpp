// What the inventory, spell book and attributes panels ask of the main window and the bottom
// panel.
#include "app/game_client.h"
#include "app/program_pictures.h"
#include "data/memory_file_source.h"
#include "platform/log.h"

#include <string>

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

void GameClient::ShowProfile(const std::string& text) {
  bottom_->ShowProfile(text);
}

void GameClient::AddChatLine(const std::string& text, uint16_t fore, uint16_t back) {
  bottom_->AddChatLine(text, fore, back);
}

void GameClient::ShowCurrentSpell(const TOrv2Image* image) {
  bottom_->SetCurrentSpellPicture(image);
}

void GameClient::ShowLife(int32_t life) {
  bottom_->SetLifeText(std::to_string(life));
}

void GameClient::ShowMana(int32_t mana) {
  bottom_->SetManaText(std::to_string(mana));
}

void GameClient::RedrawGauges() {
  bottom_->RedrawGauges();
}

}  // namespace vh
