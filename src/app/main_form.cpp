#include "app/main_form.h"

#include "platform/display.h"

namespace vh {

MainForm::MainForm(Desktop& desktop)
    : Form(desktop, kMainFormName), LbBackScreen("LbBackScreen"), EdFocus("EdFocus") {
  SetBounds({0, 0, kScreenWidth, kScreenHeight});
  SetTransparent(true);
  AddChild(LbBackScreen, {0, 0, kScreenWidth, 360});
  // Off screen: never seen or hit, but it takes the keys and asks for the input method.
  AddChild(EdFocus, {8, 500, 121, 20});
  EdFocus.set_wants_text_input(true);
}

}  // namespace vh
