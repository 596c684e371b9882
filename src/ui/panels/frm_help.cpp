#include "ui/panels/frm_help.h"
#include "gfx/pixel_format.h"

#include "platform/input_event.h"
#include "ui/panels/frm_notice.h"
#include "ui/panels/help_text.h"
#include "ui/panels/panel_picture.h"
#include "ui/toolkit/painter.h"

namespace vh {

namespace {

constexpr Rect kPanel{0, 0, 640, 360};
constexpr Rect kListBoxes{40, 23, 569, 293};
constexpr Rect kBtnClose{443, 328, 65, 19};
constexpr int kLineHeight = 13;
constexpr uint16_t kWhite = RGB555(31, 31, 31);
constexpr uint16_t kBlack = RGB555(0, 0, 0);

}  // namespace

TFrmHelp::TFrmHelp(const BoardPanelContext& context)
    : Form(context.desktop, "FrmHelp"),
      Image1("Image1"),
      ListBoxHelp("ListBoxHelp"),
      ListBoxChat("ListBoxChat"),
      BtnClose("BtnClose"),
      host_(context.host) {
  FormCreate(context);
}

TFrmHelp::~TFrmHelp() = default;

void TFrmHelp::FormCreate(const BoardPanelContext& context) {
  SetBounds(kPanel);
  SetTransparent(false);
  SetColor(kBlack);
  SetAlwaysOnTop(true);

  AddChild(Image1, {0, 0, kPanel.width, kPanel.height});
  LoadPanelPicture(context.files, context.dialogs, kBoardPicture, Image1, "the help panel");

  const Font font{"", kLineHeight - 1, false};
  // The key handler is part of the shared set-up, so the closing keys work on whichever page has
  // the focus.
  for (ListBox* list : {&ListBoxHelp, &ListBoxChat}) {
    AddChild(*list, kListBoxes);
    list->SetTransparent(false);
    list->SetColor(kBlack);
    list->SetTextColor(kWhite);
    list->SetFont(font);
    list->SetItemHeight(kLineHeight);
    list->set_focusable(true);
    list->handlers.key_down = [this](KeyEvent& e) { ListBoxHelpKeyDown(e); };
  }
  ListBoxChat.draw_item = [this](Painter& painter, int index, const Rect& rect, bool) {
    ListBoxChatDrawItem(painter, index, rect);
  };
  ListBoxChat.SetVisible(false);
  // Without a file source the help page stays empty; the chat page does not need one.
  if (context.files != nullptr) {
    for (std::string& line : ReadHelpLines(*context.files)) ListBoxHelp.AddItem(std::move(line));
  }

  AddChild(BtnClose, kBtnClose);
  BtnClose.SetCaption("Close");
  BtnClose.SetTextColor(kWhite);
  BtnClose.SetAlignment(TextAlign::kCenter);
  BtnClose.SetLayout(TextLayout::kCenter);
  BtnClose.handlers.click = [this] { Hide(); };
}

void TFrmHelp::ToggleHelp() {
  if (visible()) {
    Hide();
    return;
  }
  // The page is chosen before the panel shows; the focus follows so that the list gets the closing
  // keys.
  ListBoxChat.SetVisible(false);
  ListBoxHelp.SetVisible(true);
  Show();
  ListBoxHelp.SetFocus();
}

void TFrmHelp::ToggleChatHistory() {
  if (visible()) {
    Hide();
    return;
  }
  ListBoxHelp.SetVisible(false);
  ListBoxChat.SetVisible(true);
  Show();
  ListBoxChat.SetFocus();
  // New lines are added at the end, so the page opens on the latest ones.
  ListBoxChat.ScrollToLast();
}

void TFrmHelp::AddHistoryLine(const std::string& text, uint16_t fore, uint16_t back) {
  // The casts come before the shift because a uint16_t would be promoted to a signed int. Text
  // 0x7FFF on background 0x001F gives 0x001F7FFF.
  ListBoxChat.AddItem(text, static_cast<uint32_t>(fore) | static_cast<uint32_t>(back) << 16);
  // One line comes in per call, so removing the oldest one is enough: 201 becomes 200.
  if (ListBoxChat.count() > kMaxHistoryLines) ListBoxChat.DeleteItem(0);
}

std::vector<std::string> TFrmHelp::HistoryLines() const {
  std::vector<std::string> lines;
  lines.reserve(ListBoxChat.items().size());
  // Oldest line first, text without colours.
  for (const auto& item : ListBoxChat.items()) lines.push_back(item.text);
  return lines;
}

// Each line on its own background colour, its text in its own colour; a selected line looks
// the same as the others.
void TFrmHelp::ListBoxChatDrawItem(Painter& painter, int index, const Rect& rect) {
  const uint32_t value = ListBoxChat.ItemValue(index);
  // The background goes first, or it would cover the text.
  painter.FillRect(rect, static_cast<uint16_t>(value >> 16));
  painter.DrawText(rect.x, rect.y, ListBoxChat.font(), ListBoxChat.ItemText(index),
                   static_cast<uint16_t>(value & 0xFFFF));
}

void TFrmHelp::ListBoxHelpKeyDown(KeyEvent& e) {
  if (e.key == KeyCode::kEscape || e.key == KeyCode::kF1 || e.key == KeyCode::kF5) {
    e.handled = true;
    Hide();
  }
}

void TFrmHelp::OnHide() {
  Form::OnHide();
  host_.PanelHidden();
}

}  // namespace vh
