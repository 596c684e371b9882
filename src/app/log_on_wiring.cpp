// What the log-on panel, the notice board and the help panel ask of the main window and the
// session panels.
#include "app/game_client.h"
#include "app/ime.h"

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

// The notice board or the help panel hid: back to the game view, drawn again.
void GameClient::PanelHidden() {
  main_form_->Show();
  main_form_->EdFocus.SetFocus();
  services_.state.RequestRedraw();
}

void GameClient::SetHangulMode(bool hangul) {
  SetImeConversion(&platform_.display(), hangul ? kImeHangul : kImeAlphanumeric);
}

// Enter and Escape never reach an edit box as characters.
void GameClient::FilterKeyPress(KeyPressEvent& e) {
  if (e.ch == '\r' || e.ch == 27) e.handled = true;
}

}  // namespace vh
