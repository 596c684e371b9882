// What the log-on panel asks of the main window and the session panels.
#include "app/game_client.h"

namespace vh {

void GameClient::SendData(const OutMessage& message) {
  main().SendData(message);
}

void GameClient::SetPlayerName(const std::string& name) {
  attributes_->SetPlayerName(name);
}

void GameClient::HideSessionPanels() {
  attributes_->Hide();
  bottom_->Hide();
}

void GameClient::ShowSessionPanels() {
  main_form_->Show();
  attributes_->Show();
  bottom_->Show();
  main_form_->EdFocus.SetFocus();
}

// Enter and Escape never reach an edit box as characters.
void GameClient::FilterKeyPress(KeyPressEvent& e) {
  if (e.ch == '\r' || e.ch == 27) e.handled = true;
}

}  // namespace vh
