#include "ui/panels/frm_log_on.h"

#include "data/file_source.h"
#include "data/orv2_image_lib.h"
#include "gfx/pixel_format.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/input_event.h"
#include "platform/launcher.h"
#include "protocol/outbound.h"
#include "ui/panels/frm_log_on_layout.h"
#include "ui/panels/log_on_texts.h"
#include "ui/panels/panel_picture.h"
#include "ui/toolkit/desktop.h"

namespace vh {

namespace layout = log_on_layout;

TFrmLogOn::TFrmLogOn(const LogOnContext& context)
    : Form(context.desktop, "FrmLogOn"),
      Image1("Image1"),
      LbHelp("LbHelp"),
      ILBNew("ILBNew"),
      ILBExitngAccount("ILBExitngAccount"),
      ILBContinue("ILBContinue"),
      ILBChange("ILBChange"),
      ILBQuit("ILBQuit"),
      ILBviewID("ILBviewID"),
      ILBviewPass("ILBviewPass"),
      ILBviewCon("ILBviewCon"),
      EdId("EdId"),
      EdPass("EdPass"),
      EdConForm("EdConForm"),
      EdLogOnFocus("EdLogOnFocus"),
      Timer1(context.timers, layout::kStatusClearMs, true),
      host_(context.host),
      state_(context.state),
      dialogs_(context.dialogs),
      images_(context.frame_images),
      urls_(context.urls),
      web_(context.web),
      files_(context.files),
      web_page_(context.timers, context.launcher) {
  FormCreate();
}

// The entry labels' handlers are members of the labels themselves and go with them.
TFrmLogOn::~TFrmLogOn() = default;

void TFrmLogOn::FormCreate() {
  SetBounds({0, 0, layout::kWidth, layout::kHeight});
  SetTransparent(false);
  SetColor(0);
  AddChild(Image1, layout::kImage1);
  AddChild(LbHelp, layout::kLbHelp);
  LbHelp.SetAlignment(TextAlign::kCenter);
  LbHelp.SetLayout(TextLayout::kCenter);
  LbHelp.SetTextColor(RGB555(31, 31, 31));
  // Entry numbers start at 1, so index 0 is left null and an entry number can be used as the index
  // directly.
  labels_ = {nullptr,  &ILBNew,    &ILBExitngAccount, &ILBContinue, &ILBChange,
             &ILBQuit, &ILBviewID, &ILBviewPass,      &ILBviewCon};
  for (int n = 1; n <= kEntryCount; ++n) {
    TILabel& label = EntryLabel(n);
    AddChild(label, layout::kEntries[n - 1]);
    // Each entry has two pictures in a row, the plain one at 2n - 2 and the highlighted one at 2n
    // - 1: entry 3 uses 4 and 5.
    SetLabelImage(label, 2 * n - 2);
    // Hovering swaps the image only; the selection stays where it is.
    label.handlers.mouse_enter = [this, n] { SetLabelImage(EntryLabel(n), 2 * n - 1); };
    label.handlers.mouse_leave = [this, n] { SetLabelImage(EntryLabel(n), 2 * n - 2); };
    label.handlers.click = [this, n] { ClickEntry(n); };
  }
  AddChild(ILBviewID, layout::kILBviewID);
  AddChild(ILBviewPass, layout::kILBviewPass);
  AddChild(ILBviewCon, layout::kILBviewCon);
  SetLabelImage(ILBviewID, layout::kViewIdImage);
  SetLabelImage(ILBviewPass, layout::kViewPassImage);
  SetLabelImage(ILBviewCon, layout::kViewConImage);
  ILBviewCon.SetVisible(false);

  for (Edit* edit : {&EdId, &EdPass, &EdConForm}) {
    edit->set_max_length(layout::kFieldMaxLength);
    edit->SetColor(0);
    edit->SetTextColor(RGB555(31, 31, 31));
    // The fields start closed; ShowInputFields opens them.
    edit->SetVisible(false);
  }
  EdPass.set_password_char('*');
  EdConForm.set_password_char('*');
  AddChild(EdId, layout::kEdId);
  AddChild(EdPass, layout::kEdPass);
  AddChild(EdConForm, layout::kEdConForm);
  AddChild(EdLogOnFocus, layout::kEdLogOnFocus);
  // The menu takes keys, not text: no input method while it has the focus.
  EdLogOnFocus.set_wants_text_input(false);

  EdLogOnFocus.handlers.key_down = [this](KeyEvent& e) { EdLogOnFocusKeyDown(e); };
  EdId.handlers.key_down = [this](KeyEvent& e) { EdIdKeyDown(e); };
  EdPass.handlers.key_down = [this](KeyEvent& e) { EdPassKeyDown(e); };
  // All four edits, the menu's included, pass typed characters through the host's filter.
  for (Edit* edit : {&EdId, &EdPass, &EdConForm, &EdLogOnFocus}) {
    edit->handlers.key_press = [this](KeyPressEvent& e) { EdKeyPress(e); };
  }
  Timer1.on_timer = [this] { Timer1Timer(); };
  // The picture shows both fields even while they are closed: a click on one opens them.
  Image1.handlers.mouse_down = [this](const MouseEvent& e) {
    if (e.button != MouseButton::kLeft) return;
    // The event's position is relative to Image1, while the field rectangles are relative to the
    // form, so the picture's origin is added before the test.
    const Point at{Image1.bounds().x + e.x, Image1.bounds().y + e.y};
    if (layout::kEdId.Contains(at)) FieldClicked(EdId);
    if (layout::kEdPass.Contains(at)) FieldClicked(EdPass);
  };
  LoadBackground();
}

void TFrmLogOn::FieldClicked(Edit& field) {
  if (EdId.visible()) return;  // open fields take their own clicks
  // As choosing "Log On" (entry 3), without sending what a former try left in the fields;
  // with "new account" chosen by the arrow keys it stays chosen, so that Enter in the
  // password field then asks for a new account.
  SetLabelImage(ILBviewID, layout::kViewIdOpenImage);
  SetLabelImage(ILBviewPass, layout::kViewPassOpenImage);
  if (selected_ != 1) SelectEntry(3);
  ShowInputFields(true, false);
  // ShowInputFields has just put the focus in EdId; this moves it to the field that was clicked,
  // which matters for the password.
  field.SetFocus();
}

void TFrmLogOn::LoadBackground() {
  LoadPanelPicture(files_, &dialogs_, kLogOnPicture, Image1, "the log-on panel");
}

void TFrmLogOn::SetLabelImage(TILabel& label, int index) {
  label.SetImage(images_.GetImage(index));
}

void TFrmLogOn::OnShow() {
  FormShow();
  Form::OnShow();
}

void TFrmLogOn::OnHide() {
  FormHide();
  Form::OnHide();
}

void TFrmLogOn::FormShow() {
  SetPosition((kScreenWidth - width()) / 2, (kScreenHeight - height()) / 2);
  // The keyboard starts in the menu, not in a field.
  EdLogOnFocus.SetFocus();
  host_.HideSessionPanels();
}

void TFrmLogOn::FormHide() {
  if (!state_.QuitRequested()) host_.ShowSessionPanels();
}

void TFrmLogOn::SelectEntry(int n) {
  // Numbers out of range are ignored, so selected_ remains a valid entry for EntryLabel and the
  // picture arithmetic below.
  if (n == selected_ || n < 1 || n > kEntryCount) return;
  // The old entry gets its plain picture back before selected_ changes, since its number is lost
  // afterwards.
  SetLabelImage(EntryLabel(selected_), 2 * selected_ - 2);
  selected_ = n;
  SetLabelImage(EntryLabel(selected_), 2 * selected_ - 1);
}

void TFrmLogOn::ClickEntry(int n) {
  switch (n) {
    case 1:
      BtnNewClick();
      break;
    // Entries 2 and 3 both lead to the log-on fields.
    case 2:
    case 3:
      BtnContinueClick();
      break;
    case 4:
      BtnPassWordClick();
      break;
    case 5:
      BtnQuitClick();
      break;
    default:
      break;
  }
}

void TFrmLogOn::EdLogOnFocusKeyDown(KeyEvent& e) {
  switch (e.key) {
    case KeyCode::kEnter:
      ClickEntry(selected_);
      break;
    case KeyCode::kLeft:
    case KeyCode::kUp:
      SelectEntry(selected_ == 1 ? kEntryCount : selected_ - 1);
      break;
    case KeyCode::kRight:
    case KeyCode::kDown:
      SelectEntry(selected_ == kEntryCount ? 1 : selected_ + 1);
      break;
    case KeyCode::kX:
      if ((e.shift & kAlt) == 0) return;
      BtnQuitClick();
      break;
    default:
      return;
  }
  e.handled = true;
}

void TFrmLogOn::EdIdKeyDown(KeyEvent& e) {
  if (e.key == KeyCode::kEnter) {
    EdPass.SetFocus();
    e.handled = true;
  } else if (e.key == KeyCode::kEscape) {
    ShowInputFields(false, false);
    EdLogOnFocus.SetFocus();
    e.handled = true;
  }
}

void TFrmLogOn::EdPassKeyDown(KeyEvent& e) {
  if (e.key == KeyCode::kEscape) {
    ShowInputFields(false, false);
    EdLogOnFocus.SetFocus();
    e.handled = true;
  } else if (e.key == KeyCode::kEnter) {
    Submit();
    e.handled = true;
  }
}

void TFrmLogOn::EdKeyPress(KeyPressEvent& e) {
  host_.FilterKeyPress(e);
}

void TFrmLogOn::ShowInputFields(bool id_and_password, bool confirmation) {
  // The texts are cleared on opening only. On closing they stay, because ProcessMessage takes the
  // player's name from EdId when the log-on is accepted, after Submit has closed the fields.
  if (id_and_password) {
    EdId.SetText({});
    EdPass.SetText({});
    EdConForm.SetText({});
  }
  EdId.SetVisible(id_and_password);
  EdPass.SetVisible(id_and_password);
  EdConForm.SetVisible(confirmation);
  if (id_and_password) EdId.SetFocus();
}

void TFrmLogOn::Refuse(const char* text) {
  dialogs_.MessageBox(log_on_texts::kBoxCaption, text);
}

void TFrmLogOn::Submit() {
  if (selected_ != 1 && selected_ != 2 && selected_ != 3) return;
  const bool create = selected_ == 1;
  const std::string& id = EdId.text();
  const std::string& password = EdPass.text();
  if (create) {
    if (const char* refusal = CreateAccountRefusal(id, password)) {
      Refuse(refusal);
      return;
    }
  }
  // Kept only for a request that goes out: the silent log-on after a server change repeats it.
  state_.RememberLogOn(id, password);
  host_.SendData(create ? outbound::CreateAccount(id, password) : outbound::LogOn(id, password));
  // The field is hidden now and emptied before it is shown again: the password goes at once.
  EdPass.SetText({});
  ShowInputFields(false, false);
  EdLogOnFocus.SetFocus();
  LbHelp.SetCaption(log_on_texts::kWait);
}

void TFrmLogOn::BtnContinueClick() {
  // Text left from an earlier attempt is sent again first. This has to come before
  // ShowInputFields, which empties the fields; that call also reopens them, as Submit closes them.
  if (!EdId.text().empty()) Submit();
  SetLabelImage(ILBviewID, layout::kViewIdOpenImage);
  SetLabelImage(ILBviewPass, layout::kViewPassOpenImage);
  SelectEntry(3);
  ShowInputFields(true, false);
}

void TFrmLogOn::OpenWebPage(const std::string& url) {
  // Once the page is open the player goes on in the browser and the client quits; a page that
  // cannot be opened is named in a box and the panel stays, so the player can open it by hand
  // and then log on.
  web_page_.Open(
      url,
      [this] {
        if (!state_.QuitRequested()) BtnQuitClick();  // unless the player quit meanwhile
      },
      [this](const std::string& address) {
        dialogs_.MessageBox(log_on_texts::kBoxCaption, WebPageFailedText(address));
      });
}

void TFrmLogOn::BtnNewClick() {
  OpenWebPage(urls_.start_url);
}

void TFrmLogOn::BtnPassWordClick() {
  OpenWebPage(urls_.change_pass_url);
}

void TFrmLogOn::BtnQuitClick() {
  host_.SendData(outbound::Leave());
  SelectEntry(5);
  state_.RequestQuit();
  Hide();
}

void TFrmLogOn::Timer1Timer() {
  LbHelp.SetCaption({});
  // Works as a one-shot: it stops itself after clearing the status line, and the next server
  // message starts it again.
  Timer1.SetEnabled(false);
}

void TFrmLogOn::ProcessMessage(const TComData& message) {
  Timer1.SetEnabled(true);
  const auto type = static_cast<InType>(message.Data[0]);
  switch (type) {
    case InType::kLogOnAccepted:
      host_.SetPlayerName(EdId.text());
      if (state_.ReEnterPending()) {
        state_.EndReEnter();
      } else {
        Hide();
      }
      return;
    case InType::kVersionRejected:
      dialogs_.MessageBox(log_on_texts::kVersionCaption,
                          std::string(log_on_texts::kVersionText) + web_.site);
      state_.RequestQuit(kExitVersionRejected);
      return;
    default:
      // An answer with a status text ends the request without a log-on (an account made, or a
      // refusal): nothing is repeated after a server change, so the password goes.
      if (const char* text = StatusText(type)) {
        LbHelp.SetCaption(text);
        state_.ForgetLogOn();
      }
      return;
  }
}

}  // namespace vh
