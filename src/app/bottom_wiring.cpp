// What the bottom panel asks of the main window, the game view's input and the other panels.
#include "app/game_client.h"

namespace vh {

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
  KeyEvent key{KeyCode::kB, 0, false, false};
  input_->OnKeyDown(key);
}

void GameClient::ToggleChatHistory() {
  help_->ToggleChatHistory();
}

}  // namespace vh
