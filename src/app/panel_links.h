#pragma once
#include "ui/panels/board_panel_host.h"
#include "ui/panels/bottom_panel_host.h"
#include "ui/panels/character_panel_host.h"
#include "ui/panels/log_on_host.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vh {

class Client;
class Display;
class GameViewInput;
class MainForm;
class ProgramState;
class TFrmAttrib;
class TFrmBottom;
class TFrmHelp;
class TFrmItem;
class TFrmLogOn;
class TFrmMagic;
class TFrmNotice;

// The windows in their fixed order of creation, then the client (the main window's logic and
// the connection) and the game view's input, which are made after the windows they drive.
// The assembled client owns them; the panels' requests of each other reach them here.
struct ClientWindows {
  ClientWindows();
  ~ClientWindows();
  ClientWindows(const ClientWindows&) = delete;
  ClientWindows& operator=(const ClientWindows&) = delete;

  std::unique_ptr<MainForm> main_form;
  std::unique_ptr<TFrmLogOn> log_on;
  std::unique_ptr<TFrmAttrib> attributes;
  std::unique_ptr<TFrmItem> items;
  std::unique_ptr<TFrmNotice> notice;
  std::unique_ptr<TFrmBottom> bottom;
  std::unique_ptr<TFrmMagic> magic;
  std::unique_ptr<TFrmHelp> help;
  std::unique_ptr<Client> client;
  std::unique_ptr<GameViewInput> input;
};

// What the panels ask of the main window, of the game view's input and of each other. The
// windows are made in their fixed order, so most of a panel's requests go to a window made
// after it; the panels are made with these links, and each request goes to its window at the
// time it is made (a request before its window exists does nothing).
class PanelLinks : public LogOnHost,
                   public BoardPanelHost,
                   public BottomPanelHost,
                   public CharacterPanelHost {
 public:
  PanelLinks(ClientWindows& windows, ProgramState& state, Display& display)
      : windows_(windows), state_(state), display_(display) {}

  // All four: the main window's SendData.
  void SendData(const OutMessage& message) override;

  // LogOnHost
  void SetPlayerName(const std::string& name) override;
  void HideSessionPanels() override;
  void ShowSessionPanels() override;
  void FilterKeyPress(KeyPressEvent& e) override;

  // BoardPanelHost and CharacterPanelHost: back to the game view, drawn again.
  void PanelHidden() override;
  // BoardPanelHost and BottomPanelHost
  void SetHangulMode(bool hangul) override;

  // BottomPanelHost and CharacterPanelHost: the game view's key handlers and its focus.
  void KeyDown(KeyEvent& e) override;
  void KeyPress(KeyPressEvent& e) override;
  void KeyUp(KeyEvent& e) override;
  void FocusGameView() override;
  // BottomPanelHost
  void ToggleStorage() override;
  void ToggleChatHistory() override;

  // CharacterPanelHost: the bottom panel's lines, numbers and pictures.
  void ShowProfile(const std::string& text) override;
  void AddChatLine(const std::string& text, uint16_t fore, uint16_t back) override;
  void ShowCurrentSpell(const TOrv2Image* image) override;
  void ShowLife(int32_t life) override;
  void ShowMana(int32_t mana) override;
  void RedrawGauges() override;

 private:
  ClientWindows& windows_;
  ProgramState& state_;
  Display& display_;
};

}  // namespace vh
