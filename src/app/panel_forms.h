#pragma once
#include "ports/subsystems.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/label.h"

#include <string>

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

class PlaceholderBottom : public PanelForm, public BottomPanel {
 public:
  using PanelForm::PanelForm;
  void AddChatLine(const std::string&, uint16_t, uint16_t) override {}
  void SetPositionText(const std::string& text) override { position_ = text; }
  void SetMapText(const std::string& text) override { map_ = text; }
  void SetNetStateText(const std::string&) override {}
  void ShowProfile(const std::string&) override {}
  void ResetPanel() override {}
  void ClearCurrentSpellPicture() override {}
  void Show() override { Form::Show(); }
  void Hide() override { Form::Hide(); }
  bool Visible() const override { return visible(); }
  // No chat entry yet: the request is counted, the typed character stays in EdFocus.
  void OpenChatEntry() override { ++chat_entry_opens_; }

  const std::string& position_text() const { return position_; }
  const std::string& map_text() const { return map_; }
  int chat_entry_opens() const { return chat_entry_opens_; }

 private:
  std::string position_;
  std::string map_;
  int chat_entry_opens_ = 0;
};

}  // namespace vh
