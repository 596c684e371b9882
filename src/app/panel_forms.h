#pragma once
#include "ports/subsystems.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/label.h"

#include <string>
#include <vector>

namespace vh {

class Desktop;

// A panel window whose contents are not built yet: named, placed and sized as the finished
// panel, always on top of the main window (whose child it becomes), a plain dark area that
// shows nothing of its own. Messages for it are taken and ignored.
class PanelForm : public Form {
 public:
  PanelForm(Desktop& desktop, std::string name, const Rect& bounds);
};

class PlaceholderPanel : public PanelForm, public MessagePanel {
 public:
  using PanelForm::PanelForm;
  void ProcessMessage(const TComData&) override {}
  void Show() override { Form::Show(); }
  void Hide() override { Form::Hide(); }
  bool Visible() const override { return visible(); }
};

// The attributes panel: shows the name the log-on panel hands it (LbName).
class PlaceholderAttributes : public PlaceholderPanel {
 public:
  PlaceholderAttributes(Desktop& desktop, const Rect& bounds);
  void SetPlayerName(const std::string& name) { LbName.SetCaption(name); }

  Label LbName;
};

class PlaceholderSpellBook : public PanelForm, public SpellBookPanel {
 public:
  using PanelForm::PanelForm;
  void ProcessMessage(const TComData&) override {}
  void Show() override { Form::Show(); }
  void Hide() override { Form::Hide(); }
  bool Visible() const override { return visible(); }
  void SetCurrentSpell(int slot) override { current_spell_ = slot; }
  int current_spell() const { return current_spell_; }

 private:
  int current_spell_ = -1;
};

}  // namespace vh
