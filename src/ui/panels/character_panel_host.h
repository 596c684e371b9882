#pragma once
#include "protocol/out_message.h"
#include "ui/toolkit/events.h"

#include <cstdint>
#include <string>

namespace vh {

class Desktop;
class Dialogs;
class FileSource;
class TCharImager;
class TOrv2Image;
class TOrv2ImageLib;

// What the inventory, spell book and attributes panels need of the main window and the bottom
// panel. The client wires it to TFrmZnMain, the bottom panel and the game view's input.
class CharacterPanelHost {
 public:
  virtual ~CharacterPanelHost() = default;
  // Queued for the next flush; dropped while not connected.
  virtual void SendData(const OutMessage& message) = 0;
  // The bottom panel's information line (LbProfile).
  virtual void ShowProfile(const std::string& text) = 0;
  // Colours are colour words (5-5-5).
  virtual void AddChatLine(const std::string& text, uint16_t fore, uint16_t back) = 0;
  // The bottom panel's current-spell picture (ILbCurMagic); null empties it.
  virtual void ShowCurrentSpell(const TOrv2Image* image) = 0;
  // The bottom panel's life and mana numbers (LbLife, LbMana) and its two gauges.
  virtual void ShowLife(int32_t life) = 0;
  virtual void ShowMana(int32_t mana) = 0;
  virtual void RedrawGauges() = 0;
  // A panel hid: the main window shows, its EdFocus takes the focus and the game view is drawn
  // again where the panel stood.
  virtual void PanelHidden() = 0;
  // The keyboard goes back to the main window's EdFocus.
  virtual void FocusGameView() = 0;
  // The main window's key handlers (the panels hand their keys on).
  virtual void KeyDown(KeyEvent& e) = 0;
  virtual void KeyPress(KeyPressEvent& e) = 0;
  virtual void KeyUp(KeyEvent& e) = 0;
};

// What the three panels are made with. The libraries and files must outlive the panels.
struct CharacterPanelContext {
  Desktop& desktop;
  CharacterPanelHost& host;
  // ItemImage and SpellIcon.
  const TCharImager& icons;
  // The data folder (nmagic.jpg); null leaves the spell book without its picture.
  const FileSource* files = nullptr;
  // The program's panel pictures: panels\item.atz (0 the inventory, 1 the storage panel) and
  // panels\attrib.atz (0 the attributes panel); null or empty ones leave a plain backing.
  const TOrv2ImageLib* item_pictures = nullptr;
  const TOrv2ImageLib* attrib_pictures = nullptr;
  // Where an empty data file is reported; null reports nothing.
  Dialogs* dialogs = nullptr;
};

}  // namespace vh
