#pragma once
#include "data/atz_writer.h"
#include "data/memory_file_source.h"
#include "data/orv2_image_lib.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/recording_dialogs.h"
#include "platform/input_event.h"
#include "scene/char_imager.h"
#include "ui/panels/frm_attrib.h"
#include "ui/panels/frm_item.h"
#include "ui/panels/frm_magic.h"
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/popup_menu.h"
#include "ui_panels/panel_messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vh::testing {

// Records what the panels ask of the main window and the bottom panel.
class FakeCharacterHost : public CharacterPanelHost {
 public:
  void SendData(const OutMessage& message) override { sent.push_back(Bytes(message)); }
  void ShowProfile(const std::string& text) override { profile = text; }
  void AddChatLine(const std::string& text, uint16_t fore, uint16_t back) override {
    chat.push_back({text, fore, back});
  }
  void ShowCurrentSpell(const TOrv2Image* image) override {
    // The pointer is kept without ownership, so tests can look up its number with SpellIconOf.
    current_spell = image;
    ++current_spell_shows;
  }
  void ShowLife(int32_t v) override { life = v; }
  void ShowMana(int32_t v) override { mana = v; }
  void RedrawGauges() override { ++gauge_redraws; }
  void PanelHidden() override { ++hidden; }
  void FocusGameView() override { ++focus_returns; }
  void KeyDown(KeyEvent& e) override { keys.push_back(e.key); }
  void KeyPress(KeyPressEvent& e) override { presses.push_back(e.ch); }
  void KeyUp(KeyEvent& e) override { key_ups.push_back(e.key); }

  std::vector<std::vector<uint8_t>> sent;
  std::string profile;
  std::vector<ChatLine> chat;
  const TOrv2Image* current_spell = nullptr;
  int current_spell_shows = 0;
  int32_t life = -1;
  int32_t mana = -1;
  int gauge_redraws = 0;
  int hidden = 0;
  int focus_returns = 0;
  std::vector<KeyCode> keys;
  std::vector<char> presses;
  std::vector<KeyCode> key_ups;
};

// The three panels over fakes, children of a main form that covers the screen. Item image k
// and spell icon k are single-colour pictures (colour k + 1 and k + 101), so a label's image
// tells its number.
class CharacterPanelsTest : public ::testing::Test {
 protected:
  CharacterPanelsTest() {
    // 30 item pictures of 24 pixels get colours 1 to 30, and 16 spell icons of 40 pixels get 101
    // to 116, so the two sets never share a colour.
    files.Put(kItemLibraryFile, WriteAtz1(Library(30, 24, 1)));
    files.Put(kSpellIconLibraryFile, WriteAtz1(Library(16, 40, 101)));
    icons = std::make_unique<TCharImager>(files, std::vector<std::string>{}, clock, &dialogs);
    main.SetBounds({0, 0, 640, 480});
    main.Show();
    const CharacterPanelContext context{desktop, host, *icons, &files, nullptr, nullptr};
    items = std::make_unique<TFrmItem>(context);
    magic = std::make_unique<TFrmMagic>(context);
    attrib = std::make_unique<TFrmAttrib>(context);
    // The panels refer to each other, so they are linked once all three exist.
    items->SetSpellBook(magic.get());
    magic->SetPanels(items.get(), attrib.get());
    for (Form* f : std::initializer_list<Form*>{items.get(), magic.get(), attrib.get()})
      f->SetParentForm(&main);
  }

  static TOrv2ImageLib Library(int count, int side, int colour) {
    TOrv2ImageLib lib;
    for (int i = 0; i < count; ++i) {
      auto image = std::make_unique<TOrv2Image>(side, side);
      // Starting from 1 keeps colour 0 out of the pictures.
      image->Clear(static_cast<uint16_t>(i + colour));
      lib.Add(std::move(image));
    }
    return lib;
  }

  // The item library index of an image, -1 for none.
  int ItemOf(const TOrv2Image* image) const {
    // This relies on the imager returning the same pointer for the same number on each call. The
    // bound must match the count given to Library in the constructor.
    for (uint16_t i = 0; i < 30; ++i)
      if (image != nullptr && image == icons->ItemImage(i)) return i;
    return -1;
  }
  int SpellIconOf(const TOrv2Image* image) const {
    for (uint16_t i = 0; i < 16; ++i)
      if (image != nullptr && image == icons->SpellIcon(i)) return i;
    return -1;
  }

  // Screen points of the slots.
  static Point Centre(const Rect& r, Point origin) {
    // The rectangle is relative to its panel, and origin is the panel's place on the screen.
    return {origin.x + r.x + r.width / 2, origin.y + r.y + r.height / 2};
  }
  Point Bag(int i) const { return Centre(BagRect(i), {500, 0}); }
  // The bag has four slots to a row, 30 pixels apart across and 32 down. Slot 5 is in column 1,
  // row 1, at (43, 59); with the panel at x 500 its centre is (555, 71).
  static Rect BagRect(int i) { return {13 + 30 * (i % 4), 27 + 32 * (i / 4), 24, 24}; }
  // The spell book sits at x 136 with eight slots to a row, 60 pixels apart, and 24 is half a
  // slot. Slot 9 gives 136 + 20 + 60 + 24 = 240 across and 22 + 60 + 24 = 106 down.
  Point SpellSlot(int i) const { return {136 + 20 + 60 * (i % 8) + 24, 22 + 60 * (i / 8) + 24}; }

  void Send(InputEvent e) { desktop.Dispatch(e); }
  void Move(Point p, uint8_t shift = 0) {
    InputEvent e;
    e.type = InputEvent::Type::kMouseMove;
    e.x = p.x;
    e.y = p.y;
    e.shift = shift;
    Send(e);
  }
  void Press(Point p, MouseButton b = MouseButton::kLeft, uint8_t clicks = 1, uint8_t shift = 0) {
    InputEvent e;
    e.type = InputEvent::Type::kMouseDown;
    e.x = p.x;
    e.y = p.y;
    e.button = b;
    e.clicks = clicks;
    e.shift = shift;
    Send(e);
  }
  void Release(Point p, MouseButton b = MouseButton::kLeft, uint8_t shift = 0) {
    InputEvent e;
    e.type = InputEvent::Type::kMouseUp;
    e.x = p.x;
    e.y = p.y;
    e.button = b;
    e.shift = shift;
    Send(e);
  }
  void Click(Point p, MouseButton b = MouseButton::kLeft) {
    Move(p);
    Press(p, b);
    Release(p, b);
  }
  void DoubleClick(Point p) {
    Click(p);
    Press(p, MouseButton::kLeft, 2);
    Release(p);
  }
  // A left drag from one point to another through a point between them.
  void Drag(Point from, Point to, uint8_t shift = 0) {
    Move(from, shift);
    Press(from, MouseButton::kLeft, 1, shift);
    Move({(from.x + to.x) / 2, (from.y + to.y) / 2}, shift);
    Move(to, shift);
    Release(to, MouseButton::kLeft, shift);
  }
  // A right-click on the point opens its popup menu; the entry `index` is then clicked.
  // False when no menu opened or no row of it highlights that entry.
  bool ChooseFromMenu(Point at, int index) {
    Click(at, MouseButton::kRight);
    if (desktop.open_popup() == nullptr) return false;
    const Rect r = desktop.popup_bounds();
    for (int y = r.y; y < r.Bottom(); ++y) {
      Move({r.x + r.width / 2, y});
      if (desktop.popup_highlight() == index) {
        Click({r.x + r.width / 2, y});
        return desktop.open_popup() == nullptr;
      }
    }
    return false;
  }
  static std::vector<std::string> Captions(const PopupMenu& menu) {
    std::vector<std::string> out;
    for (const PopupMenuItem& item : menu.items()) out.push_back(item.caption);
    return out;
  }
  void Key(KeyCode key, bool down = true, uint8_t shift = 0) {
    InputEvent e;
    e.type = down ? InputEvent::Type::kKeyDown : InputEvent::Type::kKeyUp;
    e.key = key;
    e.shift = shift;
    Send(e);
  }

  // Members are destroyed in reverse order, so the panels declared last go first, before the host,
  // main form, desktop and icons they were built on. Keep that order when adding members.
  FakeClock clock;
  RecordingDialogs dialogs;
  MemoryFileSource files;
  std::unique_ptr<TCharImager> icons;
  Desktop desktop;
  Form main{desktop, "FrmZnMain"};
  FakeCharacterHost host;
  std::unique_ptr<TFrmItem> items;
  std::unique_ptr<TFrmMagic> magic;
  std::unique_ptr<TFrmAttrib> attrib;
};

}  // namespace vh::testing
