// The bottom panel's layout, buttons, keys and gauges. The chat is in frm_bottom_chat.cpp.
#include "ui/panels/frm_bottom.h"

#include "data/orv2_image_lib.h"
#include "platform/input_event.h"
#include "protocol/outbound.h"
#include "ui/panels/frm_bottom_layout.h"
#include "ui/toolkit/painter.h"

#include <algorithm>

namespace vh {

namespace {

namespace layout = bottom_layout;

constexpr uint16_t kWhite = RGB555(31, 31, 31);
constexpr uint16_t kBacking = RGB555(6, 6, 8);
constexpr uint16_t kButtonText = RGB555(31, 29, 22);
constexpr uint16_t kLifeColour = RGB555(31, 0, 0);
constexpr uint16_t kManaColour = RGB555(0, 0, 31);
const Font kLabelFont{"Gulim", 12, true};
const Font kChatFont{"Gulim", 13, false};
const Font kButtonFont{"Gulim", 11, false};
const Font kFigureFont{"Gulim", 11, false};

void WhiteLabel(Label& label, Control& parent, const Rect& place, TextAlign align, bool bold) {
  label.SetFont(bold ? kLabelFont : Font{"Gulim", 12, false});
  label.SetTextColor(kWhite);
  label.SetAlignment(align);
  label.SetLayout(TextLayout::kCenter);
  parent.AddChild(label, place);
}

}  // namespace

TFrmBottom::TFrmBottom(const BottomContext& context)
    : Form(context.desktop, "FrmBottom"),
      Image1("Image1"),
      LbMap("LbMap"),
      LbMyPosition("LbMyPosition"),
      LbNetState("LbNetState"),
      LBChat("LBChat"),
      EdChat("EdChat"),
      LbProfile("LbProfile"),
      LbLife("LbLife"),
      LbMana("LbMana"),
      ILbCLife("ILbCLife"),
      ILbCMana("ILbCMana"),
      ILbCurMagic("ILbCurMagic"),
      LbVersion("LbVersion"),
      PnButtons("PnButtons"),
      Image2("Image2"),
      BtnMagic("BtnMagic"),
      BtnItem("BtnItem"),
      BtnHelp("BtnHelp"),
      BtnNotice("BtnNotice"),
      BtnClose("BtnClose"),
      BtnEntrust("BtnEntrust"),
      EBtnAttrib("EBtnAttrib"),
      BtnButtons("BtnButtons"),
      EventButton3("EventButton3"),
      BtnGuild("BtnGuild"),
      BtnCurrentUser("BtnCurrentUser"),
      BtnOldChar("BtnOldChar"),
      BtnWhisper("BtnWhisper"),
      BtnChat("BtnChat"),
      SpeedButton10("SpeedButton10"),
      SpeedButton6("SpeedButton6"),
      SpeedButton9("SpeedButton9"),
      SpeedButton7("SpeedButton7"),
      BtnSaveChat("BtnSaveChat"),
      BtnHideButton("BtnHideButton"),
      SpeedButton5("SpeedButton5"),
      host_(context.host),
      dialogs_(context.dialogs),
      chat_folder_(context.chat_folder) {
  SetBounds(layout::kPanel);
  SetTransparent(false);
  SetColor(kBacking);
  SetAlwaysOnTop(true);
  set_key_preview(true);
  // Must run before BindButtons, which adds buttons to PnButtons and finally raises the list, the
  // button panel and the entry above everything placed so far.
  PlaceComponents(context);
  BindButtons();
}

TFrmBottom::~TFrmBottom() = default;

void TFrmBottom::PlaceComponents(const BottomContext& context) {
  AddChild(Image1, LocalRect());
  if (context.pictures != nullptr)
    Image1.SetImage(context.pictures->GetImage(layout::kPanelPicture));

  WhiteLabel(LbMap, *this, layout::kLbMap, TextAlign::kCenter, true);
  WhiteLabel(LbMyPosition, *this, layout::kLbMyPosition, TextAlign::kCenter, true);
  LbMyPosition.SetCaption("0:0");
  WhiteLabel(LbNetState, *this, layout::kLbNetState, TextAlign::kCenter, true);
  WhiteLabel(LbProfile, *this, layout::kLbProfile, TextAlign::kCenter, false);
  WhiteLabel(LbLife, *this, layout::kLbLife, TextAlign::kLeft, false);
  WhiteLabel(LbMana, *this, layout::kLbMana, TextAlign::kLeft, false);
  // The figures' labels are 11 pixels high: a 12-pixel line would lose its bottom row.
  LbLife.SetFont(kFigureFont);
  LbMana.SetFont(kFigureFont);
  WhiteLabel(LbVersion, *this, layout::kLbVersion, TextAlign::kLeft, false);
  LbVersion.SetCaption(kClientVersionText);

  LBChat.SetItemHeight(13);
  LBChat.SetColor(0);
  LBChat.SetFont(kChatFont);
  LBChat.draw_item = [this](Painter& p, int index, const Rect& r, bool selected) {
    LBChatDrawItem(p, index, r, selected);
  };
  LBChat.handlers.focus = [this] { LBEnter(); };
  AddChild(LBChat, layout::kLBChat);

  EdChat.SetColor(0);
  EdChat.SetTextColor(kWhite);
  EdChat.SetFont(kChatFont);
  EdChat.set_max_length(kChatEntryBytes);
  EdChat.handlers.key_down = [this](KeyEvent& e) { EdChatKeyDown(e); };
  AddChild(EdChat, layout::kEdChat);
  EdChat.SetVisible(false);

  AddChild(ILbCLife, layout::kILbCLife);
  ILbCLife.handlers.paint = [this](Painter& p) { ILbCLifePaint(p); };
  AddChild(ILbCMana, layout::kILbCMana);
  ILbCMana.handlers.paint = [this](Painter& p) { ILbCManaPaint(p); };
  AddChild(ILbCurMagic, layout::kILbCurMagic);

  AddChild(PnButtons, layout::kPnButtons);
  PnButtons.SetTransparent(false);
  PnButtons.SetColor(kBacking);
  PnButtons.AddChild(Image2, PnButtons.LocalRect());
  if (context.pictures != nullptr) {
    Image2.SetImage(context.pictures->GetImage(layout::kButtonsPicture));
  }
  PnButtons.SetVisible(false);
}

// The parent decides when a button can be seen: those placed in PnButtons appear and vanish with
// it.
void TFrmBottom::Button(TEventButton& button, Control& parent, const Rect& place,
                        const char* caption) {
  button.SetCaption(caption);
  button.SetFont(kButtonFont);
  button.SetTextColor(kButtonText);
  parent.AddChild(button, place);
}

void TFrmBottom::KeyButton(TEventButton& button, KeyCode key, uint8_t shift) {
  button.handlers.click = [this, key, shift] {
    KeyEvent e{key, shift, false, false};
    host_.KeyDown(e);
  };
}

// The command goes out as the same chat message a typed line makes. The closure keeps only the
// pointer, so the text must live as long as the button; the callers pass string literals.
void TFrmBottom::ChatCommandButton(TEventButton& button, const char* command) {
  button.handlers.click = [this, command] { host_.SendData(outbound::Chat(command)); };
}

void TFrmBottom::BindButtons() {
  Button(BtnMagic, *this, layout::kBtnMagic, "Magic");
  Button(BtnItem, *this, layout::kBtnItem, "Item");
  Button(BtnHelp, *this, layout::kBtnHelp, "Help");
  Button(BtnNotice, *this, layout::kBtnNotice, "Notice");
  Button(BtnClose, *this, layout::kBtnClose, "Exit");
  Button(BtnEntrust, *this, layout::kBtnEntrust, "Storage");
  Button(EBtnAttrib, *this, layout::kEBtnAttrib, "Status");
  Button(BtnButtons, *this, layout::kBtnButtons, "Menu");
  Button(EventButton3, *this, layout::kEventButton3, "Rank");
  Button(BtnGuild, *this, layout::kBtnGuild, "Guild");
  Button(BtnCurrentUser, *this, layout::kBtnCurrentUser, "Users");
  Button(BtnOldChar, *this, layout::kBtnOldChar, "Log");
  Button(BtnWhisper, PnButtons, layout::kBtnWhisper, "Whisper");
  Button(BtnChat, PnButtons, layout::kBtnChat, "Chat");
  Button(SpeedButton10, PnButtons, layout::kSpeedButton10, "Music On/Off");
  Button(SpeedButton6, PnButtons, layout::kSpeedButton6, "Window");
  Button(SpeedButton9, PnButtons, layout::kSpeedButton9, "Set Guild");
  Button(SpeedButton5, PnButtons, layout::kSpeedButton5, "");
  Button(SpeedButton7, PnButtons, layout::kSpeedButton7, "Guild Mark");
  Button(BtnSaveChat, PnButtons, layout::kBtnSaveChat, "Save Chat");
  Button(BtnHideButton, PnButtons, layout::kBtnHideButton, "Close");

  KeyButton(BtnMagic, KeyCode::kM);
  KeyButton(BtnItem, KeyCode::kI);
  KeyButton(BtnHelp, KeyCode::kF1);
  KeyButton(BtnNotice, KeyCode::kN);
  KeyButton(BtnClose, KeyCode::kX, kAlt);
  KeyButton(EBtnAttrib, KeyCode::kA);
  KeyButton(BtnButtons, KeyCode::kZ);
  KeyButton(BtnGuild, KeyCode::kC);
  KeyButton(BtnCurrentUser, KeyCode::kV);
  KeyButton(SpeedButton6, KeyCode::kEnter, kAlt);
  BtnEntrust.handlers.click = [this] { host_.ToggleStorage(); };
  BtnOldChar.handlers.click = [this] { host_.ToggleChatHistory(); };
  ChatCommandButton(EventButton3, "@RANK");
  ChatCommandButton(BtnWhisper, "@WHISPER");
  ChatCommandButton(BtnChat, "@CHATING");
  ChatCommandButton(SpeedButton9, "@SETGUILD");
  ChatCommandButton(SpeedButton7, "@MARKGUILD");
  SpeedButton10.handlers.click = [this] { SpeedButton10Click(); };
  BtnSaveChat.handlers.click = [this] { BtnSaveChatClick(); };
  BtnHideButton.handlers.click = [this] { BtnHideButtonClick(); };
  // SpeedButton5 does nothing: it is kept, hidden, rather than shown as a blank button.
  SpeedButton5.SetVisible(false);

  // The list, the entry and the button panel are windows of their own in the layout: they lie
  // above the pictures, labels and buttons they overlap (the open entry covers the button row).
  LBChat.BringToFront();
  PnButtons.BringToFront();
  EdChat.BringToFront();

  handlers.key_down = [this](KeyEvent& e) { FormKeyDown(e); };
  handlers.key_press = [this](KeyPressEvent& e) { FormKeyPress(e); };
  handlers.key_up = [this](KeyEvent& e) { FormKeyUp(e); };
}

void TFrmBottom::SetSound(SoundSystem* sound) {
  sound_ = sound != nullptr ? sound : &no_sound_;
}

void TFrmBottom::SetGauges(const CharacterGauges* gauges) {
  gauges_ = gauges != nullptr ? gauges : &full_gauges_;
  // A new source may hold other figures, so what is on screen is out of date at once.
  RedrawGauges();
}

void TFrmBottom::SetChatHistory(ChatHistory* history) {
  // Nothing is carried over: lines added before the switch stay in the previous history, and
  // BtnSaveChatClick writes only what the current one holds.
  history_ = history != nullptr ? history : &no_history_;
}

// --- Keys ---------------------------------------------------------------------------------

// While the chat entry is hidden the panel's keys are the game view's; while it is shown they
// are the entry's.
void TFrmBottom::FormKeyDown(KeyEvent& e) {
  // Returning with the event unhandled leaves the key to the entry. Without this test, an M typed
  // into a chat line would also reach the host, just as a click on BtnMagic does.
  if (EdChat.visible()) return;
  host_.KeyDown(e);
  // Set whatever the host did with the key, so that it goes no further even if the host has just
  // opened the entry.
  e.handled = true;
}

void TFrmBottom::FormKeyPress(KeyPressEvent& e) {
  if (EdChat.visible()) return;
  host_.KeyPress(e);
  e.handled = true;
}

void TFrmBottom::FormKeyUp(KeyEvent& e) {
  // Visibility is tested afresh for each event, so the down and up of one key can go different
  // ways when the entry opens or closes between them.
  if (EdChat.visible()) return;
  host_.KeyUp(e);
  e.handled = true;
}

// --- Panel operations ---------------------------------------------------------------------

void TFrmBottom::ResetPanel() {
  LBChat.Clear();
  PnButtons.SetVisible(false);
  music_told_ = false;
}

void TFrmBottom::OnShow() {
  Form::OnShow();
  if (music_told_) return;
  music_told_ = true;
  if (sound_->MusicOn()) host_.SendData(outbound::SoundOn());
}

// The visibility of PnButtons is the only state, so the message sent always names the change being
// made.
void TFrmBottom::ToggleButtonPanel() {
  if (PnButtons.visible()) {
    host_.SendData(outbound::ButtonPanelHidden());
    PnButtons.SetVisible(false);
  } else {
    host_.SendData(outbound::ButtonPanelShown());
    PnButtons.SetVisible(true);
  }
}

void TFrmBottom::SpeedButton10Click() {
  music_told_ = true;
  host_.SendData(SwitchMusic(*sound_));
}

// --- Gauges -------------------------------------------------------------------------------

void TFrmBottom::RedrawGauges() {
  // Only asks for a repaint. The figures are read when the paint handlers run, so they may change
  // again until then.
  ILbCLife.Invalidate();
  ILbCMana.Invalidate();
}

void TFrmBottom::ILbCLifePaint(Painter& painter) {
  PaintGauge(painter, ILbCLife, gauges_->Life(), gauges_->MaxLife(), kLifeColour);
}

void TFrmBottom::ILbCManaPaint(Painter& painter) {
  PaintGauge(painter, ILbCMana, gauges_->Mana(), gauges_->MaxMana(), kManaColour);
}

// Filled from the bottom up to height * value / max (truncated toward zero). A maximum of 0
// fills nothing; a value above the maximum fills the whole gauge and a negative one nothing,
// where the plain formula would paint outside the gauge.
void TFrmBottom::PaintGauge(Painter& painter, const Control& gauge, int32_t value, int32_t max,
                            uint16_t colour) {
  // Leaves before the division below, which is undefined for a maximum of 0.
  if (max == 0) return;
  // The product is formed in 64 bits, because a large value would overflow 32: 80 * 30,000,000 is
  // 2,400,000,000, above the limit of 2,147,483,647.
  const int64_t height = gauge.height();
  // Multiplying before dividing keeps the fraction; 30 / 70 alone would give 0. With height 80,
  // value 30 and maximum 70, 2400 / 70 gives 34, so top is 46 and the lowest 34 rows are filled. A
  // value of 100 gives 114 and a top of -34, which is clamped to 0; a value of -10 gives -11 and a
  // top of 91, clamped to 80, so no row is left to fill.
  const int64_t top = std::clamp<int64_t>(height - height * value / max, 0, height);
  painter.FillRect({0, static_cast<int>(top), gauge.width(), static_cast<int>(height - top)},
                   colour);
}

}  // namespace vh
