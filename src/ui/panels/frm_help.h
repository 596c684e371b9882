#pragma once
#include "ports/chat_history.h"
#include "ports/help_panel.h"
#include "ui/controls/event_button.h"
#include "ui/panels/board_panel_host.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/list_box.h"
#include "ui/toolkit/picture.h"

#include <string>
#include <vector>

namespace vh {

// The help panel: two pages sharing one place over the game view, the help text read once from
// Help.txt (F1) and the chat history, the last kMaxHistoryLines chat lines in their colours
// (F5). Either toggle hides the panel when it is shown, whatever page it shows. The history is
// the one list of past chat lines: the bottom panel feeds it and saves it from here.
class TFrmHelp : public Form, public HelpPanel, public ChatHistory {
 public:
  static constexpr int kMaxHistoryLines = 200;

  explicit TFrmHelp(const BoardPanelContext& context);
  ~TFrmHelp() override;

  // HelpPanel
  bool Visible() const override { return visible(); }
  void Hide() override { Form::Hide(); }
  void ToggleHelp() override;
  void ToggleChatHistory() override;

  // ChatHistory: the item's value holds the text colour in its low 16 bits and the background
  // colour in its high 16 bits.
  void AddHistoryLine(const std::string& text, uint16_t fore, uint16_t back) override;
  std::vector<std::string> HistoryLines() const override;

  Picture Image1;
  ListBox ListBoxHelp;
  ListBox ListBoxChat;
  TEventButton BtnClose;

 protected:
  void OnHide() override;

 private:
  void FormCreate(const BoardPanelContext& context);
  void ListBoxHelpKeyDown(KeyEvent& e);
  void ListBoxChatDrawItem(Painter& painter, int index, const Rect& rect);

  BoardPanelHost& host_;
};

}  // namespace vh
