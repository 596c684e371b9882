#pragma once
#include "core/player_input.h"
#include "ui/toolkit/edit.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/label.h"

namespace vh {

class Desktop;

inline constexpr const char* kMainFormName = "FrmZnMain";

// The main window FrmZnMain as the toolkit sees it: 640 x 480 at the top left and transparent,
// so the game view painted under the forms shows through. LbBackScreen covers the view (the
// pointer on the game view arrives there); EdFocus lies below the visible area and holds the
// keyboard during play. The panels are its children.
class MainForm : public Form {
 public:
  explicit MainForm(Desktop& desktop);

  Label LbBackScreen;
  Edit EdFocus;
};

// The focus edit as the game view's input uses it: the keyboard goes back to EdFocus, and
// EdFocus is emptied after each game key.
class MainFormFocus : public GameViewFocus {
 public:
  explicit MainFormFocus(MainForm& form) : form_(form) {}
  void FocusGameView() override { form_.EdFocus.SetFocus(); }
  void ClearFocusEdit() override { form_.EdFocus.SetText({}); }

 private:
  MainForm& form_;
};

}  // namespace vh
