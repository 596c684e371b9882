#pragma once
#include "ports/character_gauges.h"
#include "ports/message_panel.h"
#include "ui/controls/i_label.h"
#include "ui/panels/attribute_figures.h"
#include "ui/panels/character_panel.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/label.h"

#include <array>
#include <memory>

namespace vh {

// The attributes panel: the character's figures (messages 15 to 20 and 65), the "+" buttons
// that ask to raise an attribute while points are unspent, the life and mana values the
// bottom panel's gauges read, and the gold and experience lines in the chat.
class TFrmAttrib : public CharacterPanelForm, public MessagePanel, public CharacterGauges {
 public:
  explicit TFrmAttrib(const CharacterPanelContext& context);
  ~TFrmAttrib() override;

  // MessagePanel
  void ProcessMessage(const TComData& message) override;
  void Show() override { Form::Show(); }
  void Hide() override { Form::Hide(); }
  bool Visible() const override { return visible(); }
  // The next character's first gold and experience figures set the baseline silently.
  void SessionReset() override { figures_.StartNewSession(); }

  void ToggleAttributes() { Visible() ? Hide() : Show(); }
  // LbName, set by the log-on panel.
  void SetPlayerName(const std::string& name);

  // CharacterGauges
  int32_t Life() const override { return figures_.Life; }
  int32_t MaxLife() const override { return figures_.MaxLife; }
  int32_t Mana() const override { return figures_.Mana; }
  int32_t MaxMana() const override { return figures_.MaxMana; }

  const AttributeFigures& figures() const { return figures_; }
  Label& FigureLabel(Figure f) { return *labels_[static_cast<size_t>(f)]; }

  // A click on a second-value label (LbCStrengthClick and its three siblings).
  void LbCStrengthClick(Figure f);

  TILabel Image1;

 private:
  void FormCreate();
  void ShowFigures();

  AttributeFigures figures_;
  std::array<std::unique_ptr<Label>, kFigureCount> labels_;
};

}  // namespace vh
