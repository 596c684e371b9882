#include "ui/panels/frm_notice.h"
#include "gfx/pixel_format.h"

#include "platform/input_event.h"
#include "protocol/inbound_messages.h"
#include "protocol/panel_messages.h"
#include "protocol/wire_io.h"
#include "ui/panels/frm_notice_layout.h"
#include "ui/panels/panel_picture.h"

namespace vh {

namespace layout = notice_layout;

namespace {

constexpr uint16_t kWhite = RGB555(31, 31, 31);
constexpr uint16_t kBlack = RGB555(0, 0, 0);

void MakeButton(TEventButton& button, const char* caption) {
  button.SetCaption(caption);
  button.SetTextColor(kWhite);
  button.SetAlignment(TextAlign::kCenter);
  button.SetLayout(TextLayout::kCenter);
}

}  // namespace

TFrmNotice::TFrmNotice(const BoardPanelContext& context)
    : Form(context.desktop, "FrmNotice"),
      Image1("Image1"),
      ListBox1("ListBox1"),
      MemoNotice("MemoNotice"),
      Label1("Label1"),
      EdTitle("EdTitle"),
      MemoSend("MemoSend"),
      BtnWrite("BtnWrite"),
      LbHelp("LbHelp"),
      EventButton2("EventButton2"),
      EventButton3("EventButton3"),
      EventButton1("EventButton1"),
      BtnClose("BtnClose"),
      host_(context.host) {
  FormCreate(context);
}

TFrmNotice::~TFrmNotice() = default;

void TFrmNotice::FormCreate(const BoardPanelContext& context) {
  SetBounds(layout::kPanel);
  SetTransparent(false);
  SetColor(kBlack);
  SetAlwaysOnTop(true);
  // Lets the form see keys ahead of the focused control, so Escape closes the panel even while a
  // title or text is being typed.
  set_key_preview(true);

  AddChild(Image1, {0, 0, layout::kPanel.width, layout::kPanel.height});
  LoadPanelPicture(context.files, context.dialogs, kBoardPicture, Image1, "the notice board");

  const Font text_font{"", layout::kTextHeight, false};
  for (Control* c : std::initializer_list<Control*>{&ListBox1, &MemoNotice, &EdTitle, &MemoSend}) {
    c->SetTransparent(false);
    c->SetColor(kBlack);
    c->SetFont(text_font);
  }
  AddChild(ListBox1, layout::kListBox1);
  ListBox1.SetTextColor(kWhite);
  ListBox1.set_focusable(true);
  ListBox1.handlers.double_click = [this] { ListBox1DblClick(); };
  ListBox1.handlers.key_down = [this](KeyEvent& e) { ListBox1KeyDown(e); };

  AddChild(MemoNotice, layout::kMemoNotice);
  MemoNotice.SetReadOnly(true);
  MemoNotice.SetTextColor(kWhite);
  MemoNotice.set_focusable(true);
  // The text read is never edited: a click into it hands the focus to the list.
  MemoNotice.handlers.focus = [this] { ListBox1.SetFocus(); };

  AddChild(Label1, layout::kLabel1);
  Label1.SetCaption("Title :");
  Label1.SetTextColor(kWhite);
  Label1.SetFont(text_font);

  AddChild(EdTitle, layout::kEdTitle);
  EdTitle.set_max_length(static_cast<int>(kTitleEditLimit));
  EdTitle.SetTextColor(kWhite);
  AddChild(MemoSend, layout::kMemoSend);
  MemoSend.SetTextColor(kWhite);
  MemoSend.set_max_length(static_cast<int>(kMaxPostBytes));
  for (Control* c : std::initializer_list<Control*>{&EdTitle, &MemoSend}) {
    c->set_focusable(true);
    c->set_wants_text_input(true);
    // Typing in the title or the text is Korean; leaving them switches back.
    c->handlers.focus = [this] { host_.SetHangulMode(true); };
    c->handlers.blur = [this] { host_.SetHangulMode(false); };
  }

  AddChild(BtnWrite, layout::kBtnWrite);
  MakeButton(BtnWrite, "Send");
  BtnWrite.handlers.click = [this] { BtnWriteClick(); };

  AddChild(LbHelp, layout::kLbHelp);
  LbHelp.SetTextColor(kWhite);
  LbHelp.SetFont(Font{"", layout::kStatusTextHeight, false});
  LbHelp.SetLayout(TextLayout::kCenter);
  LbHelp.SetCaption("Notice");

  AddChild(EventButton2, layout::kEventButton2);
  MakeButton(EventButton2, "Sysop");
  EventButton2.handlers.click = [this] { EventButton2Click(); };
  AddChild(EventButton3, layout::kEventButton3);
  MakeButton(EventButton3, "Notice");
  EventButton3.handlers.click = [this] { EventButton3Click(); };
  AddChild(EventButton1, layout::kEventButton1);
  MakeButton(EventButton1, "Next");
  EventButton1.handlers.click = [this] { EventButton1Click(); };
  AddChild(BtnClose, layout::kBtnClose);
  MakeButton(BtnClose, "Close");
  BtnClose.handlers.click = [this] { BtnCloseClick(); };

  handlers.key_down = [this](KeyEvent& e) { FormKeyDown(e); };
  set_focused_control(&ListBox1);
}

void TFrmNotice::ProcessMessage(const TComData& message) {
  if (!visible()) Show();
  switch (static_cast<InType>(message.Data[0])) {
    case InType::kNoticeListEntry:
      AddEntry(message);
      break;
    case InType::kNoticeText:
      // A length above the word string's limit reads as empty: the text is emptied.
      MemoNotice.SetText(Decode<TextMessage>(message).Text);
      break;
    default:
      break;  // 43 and 47 only show the panel
  }
}

void TFrmNotice::AddEntry(const TComData& message) {
  const auto entry = Decode<NoticeEntryMessage>(message);
  const std::string line = EntryLine(entry.Number, entry.Title);
  const auto at = EntryInsertPosition(ListLines(), line);
  if (!at) return;
  ListBox1.InsertItem(static_cast<int>(*at), line);
  ListBox1.SetItemIndex(ListBox1.count() - 1);
}

std::vector<std::string> TFrmNotice::ListLines() const {
  std::vector<std::string> lines;
  lines.reserve(ListBox1.items().size());
  for (const auto& item : ListBox1.items()) lines.push_back(item.text);
  return lines;
}

// The list is emptied because AddEntry takes no account of the board a line belongs to, so the old
// lines would mix with the new ones. The 0 stands where EventButton1Click puts an entry number.
void TFrmNotice::SwitchBoard(NoticeBoard board) {
  ListBox1.Clear();
  board_ = board;
  host_.SendData(ListPageRequest(board_, 0));
}

void TFrmNotice::EventButton2Click() {
  SwitchBoard(NoticeBoard::kSysop);
}

void TFrmNotice::EventButton3Click() {
  SwitchBoard(NoticeBoard::kNotice);
}

// Asks for the entries that follow the bottom line. If that line is numbered 57, the request
// carries 57; if it is numbered 1, the end is reached and nothing is sent. An empty list has no
// number to go on from.
void TFrmNotice::EventButton1Click() {
  if (ListBox1.count() == 0) return;
  const int32_t last = EntryNumberOf(ListBox1.ItemText(ListBox1.count() - 1));
  if (last == 1) return;
  host_.SendData(ListPageRequest(board_, static_cast<uint16_t>(last)));
}

// The index is negative while no line is selected. The entry number is read back out of the line's
// own text, so EntryLine and EntryNumberOf must agree on the format.
void TFrmNotice::ListBox1DblClick() {
  const int index = ListBox1.item_index();
  if (index < 0) return;
  host_.SendData(
      ReadRequest(board_, static_cast<uint16_t>(EntryNumberOf(ListBox1.ItemText(index)))));
}

void TFrmNotice::BtnWriteClick() {
  const std::string text = PostText(MemoSend.Lines());
  // A refused post keeps its draft: the reason goes to LbHelp, the focus to the field concerned,
  // and nothing is sent.
  if (const auto refusal = CheckPost(EdTitle.text(), text)) {
    LbHelp.SetCaption(refusal->text);
    if (refusal->focus == PostRefusal::Field::kTitle) {
      EdTitle.SetFocus();
    } else {
      MemoSend.SetFocus();
    }
    return;
  }
  // The request is built from the fields, so they are emptied only afterwards. The list is asked
  // for again without being cleared, and AddEntry fits the answers in among the lines already
  // there.
  host_.SendData(PostRequest(board_, EdTitle.text(), text));
  host_.SetHangulMode(false);
  LbHelp.SetCaption("The message is sent.");
  host_.SendData(ListPageRequest(board_, 0));
  EdTitle.SetText({});
  MemoSend.SetText({});
}

void TFrmNotice::BtnCloseClick() {
  Hide();
}

void TFrmNotice::FormKeyDown(KeyEvent& e) {
  if (e.key == KeyCode::kEscape) {
    e.handled = true;
    Hide();
  }
}

void TFrmNotice::ListBox1KeyDown(KeyEvent& e) {
  if (e.key == KeyCode::kN) {
    e.handled = true;
    Hide();
  }
}

void TFrmNotice::OnShow() {
  Form::OnShow();
  // The board stays the one last chosen: messages 43 and 47 only show the panel, and "Next"
  // then goes on with that board.
  EdTitle.SetText({});
  MemoSend.SetText({});
}

void TFrmNotice::OnHide() {
  Form::OnHide();
  // OnShow sets board_ to the notice board, so lines left from the sysop board would then be read
  // under the wrong board.
  ListBox1.Clear();
  host_.PanelHidden();
}

}  // namespace vh
