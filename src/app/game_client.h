#pragma once
#include "app/game_view_display.h"
#include "app/main_form.h"
#include "app/main_window_parts.h"
#include "app/panel_links.h"
#include "app/program_singletons.h"
#include "app/screenshot_keys.h"
#include "app/world_parts.h"
#include "core/client.h"
#include "core/player_input.h"
#include "data/file_source.h"
#include "data/orv2_image_lib.h"
#include "scene/core_adapters.h"
#include "text/hangul.h"
#include "ui/panels/frm_attrib.h"
#include "ui/panels/frm_bottom.h"
#include "ui/panels/frm_help.h"
#include "ui/panels/frm_item.h"
#include "ui/panels/frm_magic.h"
#include "ui/panels/frm_notice.h"
#include "ui/panels/url_settings.h"
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/message_box.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vh {

class TBackScreen;
class TFrmLogOn;
class TMap;
class TMenuClass;
class TObjectDataList;
class TSoundManager;
class TTileDataList;
class TZnManager;
class TextRenderer;

struct GameOptions {
  ClientOptions client;
  WebSettings web;
  // Draw the panels' text with the system's TrueType font (else no toolkit text at all).
  bool system_font = true;
  // Where the player's own files go (the saved chat); empty: $XDG_DATA_HOME/varnholt.
  std::string user_dir;
  // Where the client writes its own copy of the web addresses (URLini.ini); unset:
  // $XDG_CONFIG_HOME/varnholt; empty: nowhere. The data folder is never written.
  std::optional<std::string> config_dir;
  // The sound at start: volumes 0..100, and whether the music plays from the start.
  int effects_volume = 100;
  int music_volume = 70;
  bool music = false;
  // Where PrintScreen and Alt+S save the screen; empty: the keys only say so in the chat.
  std::string screenshot_folder;
};

// The assembled client. Construction is the start-up, each part made with what it needs and
// after it: the pixel format, the darkening tables and the web addresses; the timers and the
// program-wide values; the program-wide singletons (ProgramSingletons); the main window
// FrmZnMain with what it owns and drives (MainWindowParts); the windows FrmLogOn, FrmAttrib,
// FrmItem, FrmNotice, FrmBottom, FrmMagic and FrmHelp, made with the links through which they
// reach each other (PanelLinks); then the client, the main window's logic with the connection
// (TFrmSockets, which needs no window of its own), handed every part it drives; its creation
// handler; the game view's input. Start activates the main window (which connects); the
// client's loop runs the rest. Everything is freed in the reverse order, the singletons last.
class GameClient {
 public:
  GameClient(Platform& platform, const DataFolder& folder, const GameOptions& options);
  ~GameClient();
  GameClient(const GameClient&) = delete;
  GameClient& operator=(const GameClient&) = delete;

  // Shows and activates the main window.
  void Start();
  // One round of the loop (MainLoop::RunOnce). False once the main window closed.
  bool Step() { return windows_.client->loop().RunOnce(); }
  // Start, then rounds until the main window closes; the exit code.
  int Run();
  MessageBoxes& message_boxes() { return boxes_; }

  Desktop& desktop() { return desktop_; }
  Client& client() { return *windows_.client; }
  TFrmZnMain& main() { return windows_.client->main(); }
  MainForm& main_form() { return *windows_.main_form; }
  TFrmLogOn& log_on() { return *windows_.log_on; }
  TFrmAttrib& attributes() { return *windows_.attributes; }
  TFrmItem& items() { return *windows_.items; }
  TFrmMagic& magic() { return *windows_.magic; }
  TFrmBottom& bottom() { return *windows_.bottom; }
  TFrmHelp& help() { return *windows_.help; }
  // The eight windows in their order of creation (the connection, TFrmSockets, is no window).
  std::vector<Form*> Windows() const;
  TMenuClass& menu() { return singletons_->menu(); }
  GameViewInput& input() { return *windows_.input; }
  TBackScreen& scene() { return singletons_->scene(); }
  TTileDataList& tiles() { return singletons_->tiles(); }
  TObjectDataList& objects() { return singletons_->objects(); }
  TMap& map() { return singletons_->map(); }
  TZnManager& manager() { return owned_->manager(); }
  // The music player; its volumes and music switch are the settings' to set.
  TSoundManager& sound() { return owned_->sound(); }
  // Frames handed to the display so far.
  int presents() const { return windows_.client->loop().presents(); }

 private:
  // The start-up after the singletons, in this order: the main window with what it owns (the
  // sound, the scene's adapters, the object manager); the other windows; the client (the
  // main window's logic and the connection), handed every part it drives, then its creation
  // handler and the game view's input.
  void CreateMainWindow();
  void CreateWindows();
  void CreateClient();

  // The player's keys on EdFocus and the pointer on LbBackScreen go to the game view's input.
  void BindGameViewInput();
  // The loop's closing conditions (the core's, then the message boxes: the client ends only
  // once the last box is closed) and key filters (the core's Alt+Enter, then the screenshot
  // keys).
  void JoinLoop();
  // Where URLini.ini is written (GameOptions::config_dir).
  std::string ConfigFolder() const;

  // The panels' pictures stored in the program (panel_pictures_loading.cpp).
  void LoadPanelPictures();

  Platform& platform_;
  const DataFolder& folder_;
  GameOptions options_;
  DataFolderSource client_files_;
  // Names the server gives (maps, libraries, scroll pages, sprite appearances).
  DataFolderSource server_files_;
  UrlSettings urls_;
  TOrv2ImageLib bottom_pictures_;
  TOrv2ImageLib item_pictures_;
  TOrv2ImageLib attrib_pictures_;

  std::unique_ptr<TextRenderer> font_;
  Desktop desktop_;
  // The message boxes, drawn in the window; shown from Start on.
  MessageBoxes boxes_{desktop_};
  GameViewDisplay view_display_;
  // The screen under the forms: its top 640 x 360 take the game view when the view is not shown
  // from the scene's back buffer itself (GameViewInPlace).
  std::vector<uint16_t> screen_;
  // The timers and the program-wide values, made first: the log-on panel needs them, and the
  // client is made after the panels.
  ClientServices services_;

  std::unique_ptr<ProgramSingletons> singletons_;
  std::unique_ptr<MainWindowParts> owned_;

  // The windows, the client and the game view's input, and the links the panels are made
  // with, which reach them.
  ClientWindows windows_;
  PanelLinks links_{windows_, services_.state, platform_.display()};
  std::unique_ptr<MainFormFocus> focus_;
  // The main tick advances the pending mouse action through the game view's input, which acts
  // on the main window and so is made after it.
  ClickActionRelay click_step_;
  std::unique_ptr<ScreenshotKeys> screenshot_keys_;
};

}  // namespace vh
