#pragma once
#include "ports/message_panel.h"
#include "ports/program_state.h"
#include "ui/controls/i_label.h"
#include "ui/panels/log_on_host.h"
#include "ui/panels/url_settings.h"
#include "ui/panels/web_page_opener.h"
#include "ui/toolkit/edit.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/picture.h"
#include "ui/toolkit/timer.h"

#include <array>
#include <string>

namespace vh {

class Desktop;
class Dialogs;
class FileSource;
class Launcher;
class TimerQueue;
class TOrv2ImageLib;

inline constexpr const char* kLogOnPicture = "nlogon.jpg";

// What the log-on panel is made with.
struct LogOnContext {
  Desktop& desktop;
  TimerQueue& timers;
  LogOnHost& host;
  ProgramState& state;
  Dialogs& dialogs;
  Launcher& launcher;
  // ect.atz, owned by the scene composer (FrameImages); must outlive the panel.
  const TOrv2ImageLib& frame_images;
  UrlSettings urls;
  WebSettings web;
  // Where nlogon.jpg is read from; null leaves the background black.
  const FileSource* files = nullptr;
};

// The log-on panel: five menu entries drawn as images (new account, existing account,
// continue, change password, quit), the ID and password fields and a status line. It sends
// the log-on (3) and create-account (4) requests, shows the server's answers (types 0..11
// and 255), hides itself when the log-on is accepted, opens the account pages in the browser
// and quits on request or when the server refuses the client's version.
//
// The focus sits in EdLogOnFocus (outside the visible area) while the fields are hidden, so
// the menu keys work; in EdId or EdPass while they are shown. The password is kept only in
// EdPass until the request goes out, in the outgoing message, and in ProgramState for the
// silent log-on after a server change until an answer or the session's end makes it useless;
// it is never logged.
class TFrmLogOn : public Form, public MessagePanel {
 public:
  static constexpr int kEntryCount = 5;

  explicit TFrmLogOn(const LogOnContext& context);
  ~TFrmLogOn() override;

  // MessagePanel
  void ProcessMessage(const TComData& message) override;
  void Show() override { Form::Show(); }
  void Hide() override { Form::Hide(); }
  bool Visible() const override { return visible(); }

  // Handlers, named as they are bound.
  void FormShow();
  void FormHide();
  void EdLogOnFocusKeyDown(KeyEvent& e);
  void EdIdKeyDown(KeyEvent& e);
  void EdPassKeyDown(KeyEvent& e);
  void EdKeyPress(KeyPressEvent& e);
  void BtnNewClick();
  void BtnContinueClick();
  void BtnPassWordClick();
  void BtnQuitClick();
  void Timer1Timer();

  // Moves the highlight to entry n (1..5); nothing when n is already selected.
  void SelectEntry(int n);
  int selected_entry() const { return selected_; }
  // First switch: ID and password fields (emptied and focused when on); second: the
  // confirmation field.
  void ShowInputFields(bool id_and_password, bool confirmation);
  // Enter in EdPass.
  void Submit();

  // The entry label of index 1..8 (1..5 the menu, 6..8 the field captions).
  TILabel& EntryLabel(int index) { return *labels_[static_cast<size_t>(index)]; }

  // Components, named as in the layout.
  Picture Image1;
  Label LbHelp;
  TILabel ILBNew;
  TILabel ILBExitngAccount;
  TILabel ILBContinue;
  TILabel ILBChange;
  TILabel ILBQuit;
  TILabel ILBviewID;
  TILabel ILBviewPass;
  TILabel ILBviewCon;
  Edit EdId;
  Edit EdPass;
  Edit EdConForm;
  Edit EdLogOnFocus;
  Timer Timer1;

  // The account pages being opened (entries 1 and 4).
  const WebPageOpener& web_page() const { return web_page_; }

 protected:
  void OnShow() override;
  void OnHide() override;

 private:
  void FormCreate();
  void LoadBackground();
  void SetLabelImage(TILabel& label, int index);
  void ClickEntry(int n);
  // A click on the place of a closed field: the fields open with the caret in that one.
  void FieldClicked(Edit& field);
  void OpenWebPage(const std::string& url);
  // Shows a failed create-account check.
  void Refuse(const char* text);

  LogOnHost& host_;
  ProgramState& state_;
  Dialogs& dialogs_;
  const TOrv2ImageLib& images_;
  UrlSettings urls_;
  WebSettings web_;
  const FileSource* files_;
  WebPageOpener web_page_;
  std::array<TILabel*, 9> labels_{};
  int selected_ = 2;
};

}  // namespace vh
