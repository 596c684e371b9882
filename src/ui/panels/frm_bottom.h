#pragma once
#include "ports/bottom_panel.h"
#include "ports/character_gauges.h"
#include "ports/chat_history.h"
#include "ports/sound_system.h"
#include "ui/controls/event_button.h"
#include "ui/controls/i_label.h"
#include "ui/panels/bottom_panel_host.h"
#include "ui/toolkit/edit.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/list_box.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vh {

class Desktop;
class Dialogs;
class Painter;
class TOrv2Image;
class TOrv2ImageLib;

inline constexpr const char* kChatListFile = "ChatList.txt";
inline constexpr int kChatLines = 6;
// Bytes of code page 949 text the chat entry holds.
inline constexpr int kChatEntryBytes = 44;
inline constexpr const char* kClientVersionText = "1.3";

// What the bottom panel is made with.
struct BottomContext {
  Desktop& desktop;
  BottomPanelHost& host;
  Dialogs& dialogs;
  // panels\bottom.atz (0: the panel, 1: the button panel); must outlive the panel. Null or a
  // missing picture leaves a plain dark backing.
  const TOrv2ImageLib* pictures = nullptr;
  // Where ChatList.txt is written (created when missing).
  std::string chat_folder;
};

// The strip under the game view: the last six chat lines, the chat entry, the map title, the
// own position, the network state, the life and mana gauges and numbers, the current spell's
// picture, the information line, the version, the buttons that open the other panels and send
// the chat commands, and a button panel with more of them. It keeps the whisper targets and the
// reply target of the chat.
//
// Keys: the panel previews them and hands them to the main window's handlers while the chat
// entry is hidden. In the entry, Enter sends the line (message 22) and Enter or Escape closes
// it; Ctrl+Up and Ctrl+Down step through the whisper targets.
class TFrmBottom : public Form, public BottomPanel {
 public:
  explicit TFrmBottom(const BottomContext& context);
  ~TFrmBottom() override;

  // What the panel reads and feeds; each may be set later (null: a stand-in that does nothing,
  // or full gauges).
  void SetSound(SoundSystem* sound);
  void SetGauges(const CharacterGauges* gauges);
  void SetChatHistory(ChatHistory* history);

  // BottomPanel
  void AddChatLine(const std::string& text, uint16_t fore, uint16_t back) override;
  void SetPositionText(const std::string& text) override { LbMyPosition.SetCaption(text); }
  void SetMapText(const std::string& text) override { LbMap.SetCaption(text); }
  void SetNetStateText(const std::string& text) override { LbNetState.SetCaption(text); }
  void ShowProfile(const std::string& text) override { LbProfile.SetCaption(text); }
  void ResetPanel() override;
  void ClearCurrentSpellPicture() override { SetCurrentSpellPicture(nullptr); }
  void Show() override { Form::Show(); }
  void Hide() override { Form::Hide(); }
  bool Visible() const override { return visible(); }
  void OpenChatEntry() override;
  void SetChatText(const std::string& text) override { EdChat.SetText(text); }
  std::string CurrentWhisperTarget() const override;
  std::string ReplyTarget() const override { return reply_target_; }
  std::string LastWhisperTarget() const override { return last_whisper_target_; }
  void ToggleButtonPanel() override;

  // What the attributes and spell book panels write.
  void SetLifeText(std::string text) { LbLife.SetCaption(std::move(text)); }
  void SetManaText(std::string text) { LbMana.SetCaption(std::move(text)); }
  // The gauges are drawn again from the attributes panel's figures.
  void RedrawGauges();
  // Null empties the picture.
  void SetCurrentSpellPicture(const TOrv2Image* image) { ILbCurMagic.SetImage(image); }

  const std::vector<std::string>& WhisperTargets() const { return whisper_targets_; }
  int WhisperIndex() const { return whisper_index_; }

  // Handlers, named as they are bound.
  void FormKeyDown(KeyEvent& e);
  void FormKeyPress(KeyPressEvent& e);
  void FormKeyUp(KeyEvent& e);
  void EdChatKeyDown(KeyEvent& e);
  void LBEnter();
  void LBChatDrawItem(Painter& painter, int index, const Rect& rect, bool selected);
  void ILbCLifePaint(Painter& painter);
  void ILbCManaPaint(Painter& painter);
  void BtnSaveChatClick();
  void SpeedButton10Click();
  void BtnHideButtonClick() { PnButtons.SetVisible(false); }

  // Components, named as in the layout.
  TILabel Image1;
  Label LbMap;
  Label LbMyPosition;
  Label LbNetState;
  ListBox LBChat;
  Edit EdChat;
  Label LbProfile;
  Label LbLife;
  Label LbMana;
  TILabel ILbCLife;
  TILabel ILbCMana;
  TILabel ILbCurMagic;
  Label LbVersion;
  Control PnButtons;
  TILabel Image2;
  TEventButton BtnMagic;
  TEventButton BtnItem;
  TEventButton BtnHelp;
  TEventButton BtnNotice;
  TEventButton BtnClose;
  TEventButton BtnEntrust;
  TEventButton EBtnAttrib;
  TEventButton BtnButtons;
  TEventButton EventButton3;
  TEventButton BtnGuild;
  TEventButton BtnCurrentUser;
  TEventButton BtnOldChar;
  TEventButton BtnWhisper;
  TEventButton BtnChat;
  TEventButton SpeedButton10;
  TEventButton SpeedButton6;
  TEventButton SpeedButton9;
  TEventButton SpeedButton7;
  TEventButton BtnSaveChat;
  TEventButton BtnHideButton;
  TEventButton SpeedButton5;

 protected:
  // The session's first showing tells the server when the music already plays (the setting
  // to have it on from the start), as the switch does: message 67.
  void OnShow() override;

 private:
  void PlaceComponents(const BottomContext& context);
  void BindButtons();
  void Button(TEventButton& button, Control& parent, const Rect& place, const char* caption);
  // A button whose table row names a key: the main window's key handler gets that key.
  void KeyButton(TEventButton& button, KeyCode key, uint8_t shift = 0);
  void ChatCommandButton(TEventButton& button, const char* command);
  void SendChatLine();
  void CloseChatEntry();
  void StepWhisperTarget(int step);
  void PaintGauge(Painter& painter, const Control& gauge, int32_t value, int32_t max,
                  uint16_t colour);

  BottomPanelHost& host_;
  Dialogs& dialogs_;
  std::string chat_folder_;
  NullSoundSystem no_sound_;
  CharacterGauges full_gauges_;
  NullChatHistory no_history_;
  SoundSystem* sound_ = &no_sound_;
  const CharacterGauges* gauges_ = &full_gauges_;
  ChatHistory* history_ = &no_history_;

  std::string last_whisper_target_;
  std::string reply_target_;
  std::vector<std::string> whisper_targets_;  // sorted without regard to case, no duplicates
  int whisper_index_ = 0;
  // The server of this session knows whether the music is on (ResetPanel forgets it).
  bool music_told_ = false;
};

}  // namespace vh
