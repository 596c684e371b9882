#include "app/panel_links.h"

#include "app/ime.h"
#include "app/main_form.h"
#include "core/client.h"
#include "core/player_input.h"
#include "ui/panels/frm_attrib.h"
#include "ui/panels/frm_bottom.h"
#include "ui/panels/frm_help.h"
#include "ui/panels/frm_item.h"
#include "ui/panels/frm_log_on.h"
#include "ui/panels/frm_magic.h"
#include "ui/panels/frm_notice.h"

namespace vh {

ClientWindows::ClientWindows() = default;
ClientWindows::~ClientWindows() = default;

void PanelLinks::SendData(const OutMessage& message) {
  if (windows_.client) windows_.client->main().SendData(message);
}

void PanelLinks::SetPlayerName(const std::string& name) {
  if (windows_.attributes) windows_.attributes->SetPlayerName(name);
}

void PanelLinks::HideSessionPanels() {
  if (windows_.attributes) windows_.attributes->Hide();
  if (windows_.bottom) windows_.bottom->Hide();
}

void PanelLinks::ShowSessionPanels() {
  windows_.main_form->Show();
  if (windows_.attributes) windows_.attributes->Show();
  if (windows_.bottom) windows_.bottom->Show();
  windows_.main_form->EdFocus.SetFocus();
}

// Enter and Escape never reach an edit box as characters.
void PanelLinks::FilterKeyPress(KeyPressEvent& e) {
  if (e.ch == '\r' || e.ch == 27) e.handled = true;
}

void PanelLinks::PanelHidden() {
  windows_.main_form->Show();
  windows_.main_form->EdFocus.SetFocus();
  state_.RequestRedraw();
}

void PanelLinks::SetHangulMode(bool hangul) {
  SetImeConversion(&display_, hangul ? kImeHangul : kImeAlphanumeric);
}

void PanelLinks::KeyDown(KeyEvent& e) {
  if (windows_.input) windows_.input->OnKeyDown(e);
}

void PanelLinks::KeyPress(KeyPressEvent& e) {
  if (windows_.input) windows_.input->OnKeyPress(e);
}

void PanelLinks::KeyUp(KeyEvent& e) {
  if (windows_.input) windows_.input->OnKeyUp(e);
}

void PanelLinks::FocusGameView() {
  windows_.main_form->EdFocus.SetFocus();
}

// The same operation as the key B.
void PanelLinks::ToggleStorage() {
  KeyEvent key{KeyCode::kB, 0, false, false};
  KeyDown(key);
}

void PanelLinks::ToggleChatHistory() {
  if (windows_.help) windows_.help->ToggleChatHistory();
}

void PanelLinks::ShowProfile(const std::string& text) {
  if (windows_.bottom) windows_.bottom->ShowProfile(text);
}

void PanelLinks::AddChatLine(const std::string& text, uint16_t fore, uint16_t back) {
  if (windows_.bottom) windows_.bottom->AddChatLine(text, fore, back);
}

void PanelLinks::ShowCurrentSpell(const TOrv2Image* image) {
  if (windows_.bottom) windows_.bottom->SetCurrentSpellPicture(image);
}

void PanelLinks::ShowLife(int32_t life) {
  if (windows_.bottom) windows_.bottom->SetLifeText(std::to_string(life));
}

void PanelLinks::ShowMana(int32_t mana) {
  if (windows_.bottom) windows_.bottom->SetManaText(std::to_string(mana));
}

void PanelLinks::RedrawGauges() {
  if (windows_.bottom) windows_.bottom->RedrawGauges();
}

}  // namespace vh
