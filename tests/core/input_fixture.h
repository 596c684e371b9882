#pragma once
// A connected client on the fake platform whose main tick drives a GameViewInput over a real
// manager and recording panels; every message sent is read back from the fake socket.
#include "core/client_fixture.h"
#include "core/input_world.h"
#include "core/player_input.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vh::testing {

// Passes the log to the base and keeps its own reference to it, so calls recorded by either land
// in one list in the order they happen. The whisper names are plain fields for a test to fill, and
// reading them is not logged.
class InputBottom : public RecordingBottom {
 public:
  explicit InputBottom(CallLog& log) : RecordingBottom(log), log_(log) {}
  void OpenChatEntry() override { log_.Add("bottom.OpenChatEntry"); }
  void SetChatText(const std::string& text) override { log_.Add("bottom.ChatText " + text); }
  std::string CurrentWhisperTarget() const override { return whisper; }
  std::string ReplyTarget() const override { return reply; }
  std::string LastWhisperTarget() const override { return last_whisper; }
  void ToggleButtonPanel() override { log_.Add("bottom.ToggleButtonPanel"); }
  std::string whisper, reply, last_whisper;

 private:
  CallLog& log_;
};

class InputSpellBook : public RecordingPanel {
 public:
  explicit InputSpellBook(CallLog& log) : RecordingPanel(log, "spell_book"), log_(log) {}
  int CurrentSpell() const override { return current; }
  // Also stores the slot, so CurrentSpell answers with it afterwards, as a real selection would.
  void SelectSpell(int slot) override {
    current = slot;
    log_.Add("spell_book.SelectSpell " + std::to_string(slot));
  }
  // A slot without a record gives a default SpellCastInfo, so a test fills in only the slots it
  // uses.
  SpellCastInfo SpellRecord(int slot) const override {
    auto it = records.find(slot);
    return it == records.end() ? SpellCastInfo{} : it->second;
  }
  void ToggleSpellBook() override { log_.Add("spell_book.ToggleSpellBook"); }
  void SetDragEnabled(bool on) override {
    log_.Add(std::string("spell_book.Drag ") + (on ? "on" : "off"));
  }
  int current = -1;
  std::map<int, SpellCastInfo> records;

 private:
  CallLog& log_;
};

class InputHelp : public RecordingHelp {
 public:
  explicit InputHelp(CallLog& log) : RecordingHelp(log), log_(log) {}
  void ToggleHelp() override { log_.Add("help.ToggleHelp"); }
  void ToggleChatHistory() override { log_.Add("help.ToggleChatHistory"); }

 private:
  CallLog& log_;
};

class InputMenu : public RecordingMenu {
 public:
  explicit InputMenu(CallLog& log) : RecordingMenu(log), log_(log) {}
  int32_t PanelX() const override { return 150; }
  int32_t PanelY() const override { return 25; }
  bool Hover(int32_t x, int32_t y) override {
    log_.Add("menu.Hover" + Args({x, y}));
    return hover_changes;
  }
  int32_t HitIcon(int32_t x, int32_t y) const override {
    log_.Add("menu.HitIcon" + Args({x, y}));
    return icon;
  }
  bool Contains(int32_t x, int32_t y) const override {
    log_.Add("menu.Contains" + Args({x, y}));
    return contains;
  }
  int32_t MenuId() const override { return 0x01020304; }
  int32_t Selected() const override { return 5; }
  std::string Title() const override { return "Shop"; }
  bool hover_changes = false;
  bool contains = false;
  int32_t icon = -1;

 private:
  CallLog& log_;
};

class InputInventory : public InventoryInput {
 public:
  explicit InputInventory(CallLog& log) : log_(log) {}
  void ToggleInventory() override { log_.Add("inventory.ToggleInventory"); }
  void ToggleStorage() override { log_.Add("inventory.ToggleStorage"); }
  void UseLifeDrug() override { log_.Add("inventory.UseLifeDrug"); }
  void UseMagicDrug() override { log_.Add("inventory.UseMagicDrug"); }
  void SetDragEnabled(bool on) override {
    log_.Add(std::string("inventory.Drag ") + (on ? "on" : "off"));
  }
  int SelectedSlot() const override { return selected; }
  // At most one slot is occupied at a time. With the default of -1, the slots from 0 up read as
  // empty.
  bool SlotOccupied(int slot) const override { return slot == occupied; }
  int selected = -1;
  int occupied = -1;

 private:
  CallLog& log_;
};

// Only records the requests; no focus moves in the desktop.
class InputFocus : public GameViewFocus {
 public:
  explicit InputFocus(CallLog& log) : log_(log) {}
  void FocusGameView() override { log_.Add("focus.FocusGameView"); }
  void ClearFocusEdit() override { log_.Add("focus.ClearFocusEdit"); }

 private:
  CallLog& log_;
};

class InputTest : public ClientTest {
 protected:
  static constexpr ObjectId kMe = 7;

  // The base class is built first, so platform already exists when world takes its clock. The time
  // is set before SetUp makes the client, which therefore never sees the clock jump.
  InputTest() : world(platform.fake_clock) { platform.fake_clock.Set(100000); }

  Subsystems Parts() override {
    Subsystems s = parts.All();
    s.bottom = &bottom;
    s.spell_book = &spell_book;
    s.help = &help;
    s.menu = &menu;
    s.manager = world.manager.get();
    s.click = &click_step;
    return s;
  }

  void SetUp() override {
    Connect();
    input = std::make_unique<GameViewInput>(main(), platform.fake_clock, platform.fake_display,
                                            &inventory, &focus);
    click_step.RelayTo(input.get());
    RunFor(100);
    parts.log.calls.clear();
    sent_before = Sent().size();
  }
  void TearDown() override { client.reset(); }

  // The own character on a cell, facing dir; the view centres on it.
  void Me(uint16_t x, uint16_t y, uint16_t dir) {
    world.manager->AddOwnCharacter("I", kMe, dir, x, y, {}, {});
    main().SetPlayerId(kMe);
    RunFor(200);
  }
  // Returns a copy, so a kept result does not follow later ticks; call it again after time has
  // passed. Me must have placed the character first.
  OwnCharacterState MeNow() const { return *world.manager->FindCharacter(kMe); }
  void Other(ObjectId id, uint16_t x, uint16_t y) {
    world.manager->AddCharacter("Bob", id, 4, x, y, {}, "Bob", {});
  }

  // Messages written since the last call (or since SetUp), after one more tick.
  std::vector<Bytes> NewlySent() {
    RunFor(50);
    std::vector<Bytes> all = Sent();
    std::vector<Bytes> out(all.begin() + static_cast<std::ptrdiff_t>(sent_before), all.end());
    sent_before = all.size();
    return out;
  }
  // Runs ticks until the click action ends (at most ms).
  void RunClickAction(uint32_t ms) {
    const uint32_t end = platform.fake_clock.Now() + ms;
    while (input->Click().Action != ClickKind::kNone && Elapsed(end, platform.fake_clock.Now()) > 0)
      RunFor(50);
  }
  void Key(KeyCode key, uint8_t shift = 0) { input->EdFocusKeyDown(key, shift); }
  // Lets the game-key gate pass, ticking as the client does.
  void Wait() { RunFor(GameViewInput::kGameKeyGate); }

  InputWorld world;
  InputBottom bottom{parts.log};
  InputSpellBook spell_book{parts.log};
  InputHelp help{parts.log};
  InputMenu menu{parts.log};
  InputInventory inventory{parts.log};
  InputFocus focus{parts.log};
  std::unique_ptr<GameViewInput> input;
  // The input acts on the main window, so it is made after it; the tick reaches it here.
  ClickActionRelay click_step;
  size_t sent_before = 0;
};

}  // namespace vh::testing
