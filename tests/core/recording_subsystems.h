#pragma once
#include "ports/subsystems.h"

#include <string>
#include <vector>

namespace vh::testing {

// Every call made on the recording subsystems, in order, as "who.what args".
struct CallLog {
  std::vector<std::string> calls;
  void Add(std::string call) { calls.push_back(std::move(call)); }
  // The calls that begin with prefix.
  std::vector<std::string> With(const std::string& prefix) const {
    std::vector<std::string> out;
    // rfind with start position 0 can match only at the beginning, so a prefix found later in a
    // call does not count.
    for (const std::string& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  // Compares the whole line, arguments included: "menu.Hover 50" does not find "menu.Hover 50 75".
  bool Has(const std::string& call) const {
    for (const std::string& c : calls)
      if (c == call) return true;
    return false;
  }
};

class RecordingPanel : public SpellBookPanel {
 public:
  RecordingPanel(CallLog& log, std::string name) : log_(log), name_(std::move(name)) {}
  void ProcessMessage(const TComData& m) override {
    messages.push_back(m);
    // The log shows only the first data byte. Tests that need the rest read messages.
    log_.Add(name_ + ".ProcessMessage " + std::to_string(m.Data[0]));
  }
  void Show() override {
    visible = true;
    log_.Add(name_ + ".Show");
  }
  void Hide() override {
    visible = false;
    log_.Add(name_ + ".Hide");
  }
  bool Visible() const override { return visible; }
  // Leaves visible and messages as they are.
  void SessionReset() override { log_.Add(name_ + ".SessionReset"); }
  void SetCurrentSpell(int slot) override {
    log_.Add(name_ + ".SetCurrentSpell " + std::to_string(slot));
  }

  bool visible = false;
  std::vector<TComData> messages;

 private:
  // The log must outlive the panel.
  CallLog& log_;
  std::string name_;
};

class RecordingBottom : public BottomPanel {
 public:
  explicit RecordingBottom(CallLog& log) : log_(log) {}
  struct Line {
    std::string text;
    uint16_t fore, back;
  };
  void AddChatLine(const std::string& text, uint16_t fore, uint16_t back) override {
    lines.push_back({text, fore, back});
    log_.Add("bottom.AddChatLine " + text);
  }
  void SetPositionText(const std::string& t) override {
    position = t;
    log_.Add("bottom.Position " + t);
  }
  void SetMapText(const std::string& t) override {
    map = t;
    log_.Add("bottom.Map " + t);
  }
  void SetNetStateText(const std::string& t) override {
    net_state = t;
    log_.Add("bottom.NetState " + t);
  }
  void ShowProfile(const std::string& t) override {
    profile = t;
    log_.Add("bottom.Profile " + t);
  }
  void ResetPanel() override { log_.Add("bottom.ResetPanel"); }
  void ClearCurrentSpellPicture() override { log_.Add("bottom.ClearCurrentSpellPicture"); }
  // Unlike Hide, this leaves no line in the log, so a test has to look at visible.
  void Show() override { visible = true; }
  void Hide() override {
    visible = false;
    log_.Add("bottom.Hide");
  }
  bool Visible() const override { return visible; }

  std::vector<Line> lines;
  std::string position, map, net_state, profile;
  bool visible = false;

 private:
  CallLog& log_;
};

class RecordingHelp : public HelpPanel {
 public:
  explicit RecordingHelp(CallLog& log) : log_(log) {}
  bool Visible() const override { return visible; }
  void Hide() override {
    visible = false;
    log_.Add("help.Hide");
  }
  bool visible = false;

 private:
  CallLog& log_;
};

}  // namespace vh::testing
