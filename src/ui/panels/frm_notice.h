#pragma once
#include "ports/message_panel.h"
#include "ui/controls/event_button.h"
#include "ui/panels/board_panel_host.h"
#include "ui/panels/notice_rules.h"
#include "ui/toolkit/edit.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/list_box.h"
#include "ui/toolkit/memo.h"
#include "ui/toolkit/picture.h"

#include <string>

namespace vh {

inline constexpr const char* kBoardPicture = "nbox.jpg";

// The in-game message boards: the notice board (Board 0) and the operators' board (Board 1).
// The list shows one line per entry ("number title", newest first), a double-click reads an
// entry into MemoNotice, EdTitle and MemoSend write a new one. The server keeps the boards:
// every button sends a request, and the panel shows itself when an answer (41, 42, 43, 47)
// arrives; it is never opened directly.
class TFrmNotice : public Form, public MessagePanel {
 public:
  explicit TFrmNotice(const BoardPanelContext& context);
  ~TFrmNotice() override;

  // MessagePanel
  void ProcessMessage(const TComData& message) override;
  void Show() override { Form::Show(); }
  void Hide() override { Form::Hide(); }
  bool Visible() const override { return visible(); }

  NoticeBoard Board() const { return board_; }

  // Handlers, named as they are bound.
  void EventButton2Click();  // "Sysop"
  void EventButton3Click();  // "Notice"
  void EventButton1Click();  // "Next"
  void BtnWriteClick();      // "Send"
  void BtnCloseClick();
  void ListBox1DblClick();

  Picture Image1;
  ListBox ListBox1;
  Memo MemoNotice;
  Label Label1;
  Edit EdTitle;
  Memo MemoSend;
  TEventButton BtnWrite;
  Label LbHelp;
  TEventButton EventButton2;
  TEventButton EventButton3;
  TEventButton EventButton1;
  TEventButton BtnClose;

 protected:
  void OnShow() override;
  void OnHide() override;

 private:
  void FormCreate(const BoardPanelContext& context);
  void AddEntry(const TComData& message);
  void SwitchBoard(NoticeBoard board);
  void FormKeyDown(KeyEvent& e);
  void ListBox1KeyDown(KeyEvent& e);
  std::vector<std::string> ListLines() const;

  BoardPanelHost& host_;
  NoticeBoard board_ = NoticeBoard::kNotice;
};

}  // namespace vh
