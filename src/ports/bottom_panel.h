#pragma once
#include <cstdint>
#include <string>

namespace vh {

// The bottom panel under the game view. Texts are code page 949.
class BottomPanel {
 public:
  virtual ~BottomPanel() = default;
  // Colours are colour words (5-5-5).
  virtual void AddChatLine(const std::string& text, uint16_t fore, uint16_t back) = 0;
  virtual void SetPositionText(
      const std::string& text) = 0;                      // LbMyPosition: the player's cell, "x:y"
  virtual void SetMapText(const std::string& text) = 0;  // LbMap: the title of the map
  virtual void SetNetStateText(const std::string& text) = 0;  // LbNetState: the probe's round trip
  virtual void ShowProfile(const std::string& text) = 0;      // the information line
  // ResetPanel: empties the chat list and hides the button panel.
  virtual void ResetPanel() = 0;
  virtual void ClearCurrentSpellPicture() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool Visible() const = 0;

  // The chat entry (EdChat) as the player's input opens it.
  // Shows the chat entry and gives it the focus.
  virtual void OpenChatEntry() {}
  // Replaces the entry's text; nothing selected, the caret at the end.
  virtual void SetChatText(const std::string& /*text*/) {}
  // Entry WhisperIndex of WhisperTargets; empty while the list is empty.
  virtual std::string CurrentWhisperTarget() const { return {}; }
  virtual std::string ReplyTarget() const { return {}; }
  virtual std::string LastWhisperTarget() const { return {}; }
  // The extra buttons (PnButtons) shown or hidden, telling the server.
  virtual void ToggleButtonPanel() {}
};

// Drops every text and remembers only whether it is shown.
class NullBottomPanel : public BottomPanel {
 public:
  void AddChatLine(const std::string&, uint16_t, uint16_t) override {}
  void SetPositionText(const std::string&) override {}
  void SetMapText(const std::string&) override {}
  void SetNetStateText(const std::string&) override {}
  void ShowProfile(const std::string&) override {}
  void ResetPanel() override {}
  void ClearCurrentSpellPicture() override {}
  void Show() override { visible_ = true; }
  void Hide() override { visible_ = false; }
  bool Visible() const override { return visible_; }

 private:
  bool visible_ = false;
};

}  // namespace vh
