// The bottom panel's chat: the six-line list, the chat entry, whisper and reply targets, and
// saving the chat history.
#include "data/ascii_case.h"
#include "platform/cp949.h"
#include "platform/data_folder.h"
#include "platform/dialogs.h"
#include "platform/input_event.h"
#include "platform/user_folders.h"
#include "protocol/message_text.h"
#include "protocol/outbound.h"
#include "ui/panels/frm_bottom.h"
#include "ui/toolkit/painter.h"

#include <algorithm>

namespace vh {

namespace {

constexpr const char* kCaption = "Varnholt";
constexpr uint16_t kSavedLineColour = RGB555(20, 20, 20);

// The first word of a line (the text before its first blank).
std::string FirstWord(const std::string& text) {
  return SplitAt(text, ' ').head;
}

// Alphabetical order without regard to letter case; names that differ only in case keep the
// order of their bytes, so that both stay (duplicates are compared exactly).
bool WhisperTargetBefore(const std::string& a, const std::string& b) {
  const bool folded_less =
      std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<uint8_t>(AsciiLower(x)) < static_cast<uint8_t>(AsciiLower(y));
      });
  if (folded_less) return true;
  if (!EqualsIgnoreCase(a, b)) return false;
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<uint8_t>(x) < static_cast<uint8_t>(y);
  });
}

}  // namespace

void TFrmBottom::AddChatLine(const std::string& text, uint16_t fore, uint16_t back) {
  history_->AddHistoryLine(text, fore, back);
  while (LBChat.count() >= kChatLines) LBChat.DeleteItem(0);
  LBChat.AddItem(text, fore + static_cast<uint32_t>(back) * 65536u);
  LBChat.ScrollToLast();
  // Only a line whose first word ends in "=>" names who spoke to the player; a line that holds
  // "=>" elsewhere (a player typing it) must not take the reply over.
  const std::string first = FirstWord(text);
  if (first.size() >= 2 && first.ends_with("=>")) reply_target_ = "/" + first;
}

// The line's background colour, then its text at the row's top-left corner in its colour;
// the colour words are the screen's own 5-5-5 colours.
void TFrmBottom::LBChatDrawItem(Painter& painter, int index, const Rect& rect, bool) {
  const uint32_t value = LBChat.ItemValue(index);
  painter.FillRect(rect, static_cast<uint16_t>((value >> 16) & 0x7FFF));
  painter.DrawText(rect.x, rect.y, LBChat.font(), LBChat.ItemText(index),
                   static_cast<uint16_t>(value & 0x7FFF));
}

void TFrmBottom::LBEnter() {
  host_.FocusGameView();
}

void TFrmBottom::OpenChatEntry() {
  EdChat.SetVisible(true);
  EdChat.SetFocus();
  host_.SetHangulMode(true);
}

void TFrmBottom::EdChatKeyDown(KeyEvent& e) {
  if (e.key == KeyCode::kEnter || e.key == KeyCode::kEscape) {
    if (e.key == KeyCode::kEnter) SendChatLine();
    CloseChatEntry();
    e.handled = true;
    return;
  }
  const bool ctrl = (e.shift & kCtrl) != 0;
  if (ctrl && (e.key == KeyCode::kUp || e.key == KeyCode::kDown) && !whisper_targets_.empty()) {
    StepWhisperTarget(e.key == KeyCode::kUp ? -1 : 1);
    e.handled = true;
  }
}

void TFrmBottom::SendChatLine() {
  const std::string text = EdChat.text();
  if (text.empty()) return;
  if (text.front() == '/') {
    last_whisper_target_ = FirstWord(text);
    auto at = std::lower_bound(whisper_targets_.begin(), whisper_targets_.end(),
                               last_whisper_target_, WhisperTargetBefore);
    if (at == whisper_targets_.end() || *at != last_whisper_target_) {
      whisper_targets_.insert(at, last_whisper_target_);
    }
  }
  host_.SendData(outbound::Chat(text));
}

void TFrmBottom::CloseChatEntry() {
  EdChat.SetText("");
  host_.FocusGameView();
  EdChat.SetVisible(false);
  host_.SetHangulMode(false);
}

// One entry back or forward with wrap-around; the entry gets the target and one blank, the
// caret at its end.
void TFrmBottom::StepWhisperTarget(int step) {
  const int count = static_cast<int>(whisper_targets_.size());
  whisper_index_ = ((whisper_index_ + step) % count + count) % count;
  EdChat.SetText(whisper_targets_[static_cast<size_t>(whisper_index_)] + " ");
}

std::string TFrmBottom::CurrentWhisperTarget() const {
  if (whisper_targets_.empty()) return {};
  const auto index = static_cast<size_t>(
      std::clamp(whisper_index_, 0, static_cast<int>(whisper_targets_.size()) - 1));
  return whisper_targets_[index];
}

// The help panel's chat history goes to ChatList.txt in the player's data folder (the working
// folder may be anywhere, or read-only); a failure is shown and the chat goes on.
void TFrmBottom::BtnSaveChatClick() {
  std::string error;
  const std::string path = chat_folder_ + "/" + kChatListFile;
  if (!MakeFolders(chat_folder_, error)) {
    dialogs_.MessageBox(kCaption, Utf8ToCp949("The chat could not be saved: " + error));
    return;
  }
  if (!DataFolder(chat_folder_).WriteLines(kChatListFile, history_->HistoryLines())) {
    dialogs_.MessageBox(kCaption, Utf8ToCp949("The chat could not be saved to " + path + "."));
    return;
  }
  AddChatLine(Utf8ToCp949("Saved at " + path + "."), kSavedLineColour, 0);
}

}  // namespace vh
