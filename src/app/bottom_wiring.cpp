// What the bottom panel asks of the main window, the game view's input and the other panels.
#include "app/game_client.h"
#include "platform/log.h"

namespace vh {

namespace {

constexpr const char* kBottomPictures = "panels\\bottom.atz";

}  // namespace

void GameClient::LoadBottomPictures() {
  // The program's own pictures: without them the panel shows a plain backing.
  if (!bottom_pictures_.LoadFromFile(asset_files_, kBottomPictures, nullptr).ok()) {
    Log(LogLevel::kWarning, "%s is missing or broken; the bottom panel shows no picture",
        kBottomPictures);
  }
}

void GameClient::KeyDown(KeyEvent& e) {
  input_->OnKeyDown(e);
}

void GameClient::KeyPress(KeyPressEvent& e) {
  input_->OnKeyPress(e);
}

void GameClient::KeyUp(KeyEvent& e) {
  input_->OnKeyUp(e);
}

void GameClient::FocusGameView() {
  main_form_->EdFocus.SetFocus();
}

// The same operation as the key B.
void GameClient::ToggleStorage() {
  KeyEvent key{'B', 0, false, false};
  input_->OnKeyDown(key);
}

void GameClient::ToggleChatHistory() {
  help_->ToggleChatHistory();
}

}  // namespace vh
