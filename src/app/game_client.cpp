#include "app/game_client.h"

#include "app/list_rows.h"
#include "data/dark_table_file.h"
#include "data/pixel_format_file.h"
#include "gfx/dark_tables.h"
#include "gfx/pixel_format.h"
#include "platform/log.h"
#include "platform/user_folders.h"
#include "scene/back_screen.h"
#include "scene/char_imager.h"
#include "scene/menu_class.h"
#include "sound/builtin_effects.h"
#include "sound/sound_manager.h"
#include "ui/controls/bitmap_text_renderer.h"
#include "ui/controls/ttf_text_renderer.h"
#include "ui/panels/frm_log_on.h"
#include "world/world_context.h"
#include "world/zn_manager.h"

namespace vh {

namespace {

constexpr int kViewRows = 360;

}  // namespace

GameClient::GameClient(Platform& platform, const DataFolder& folder, const GameOptions& options)
    : platform_(platform),
      folder_(folder),
      options_(options),
      client_files_(folder, DataFolder::Origin::kClient),
      server_files_(folder, DataFolder::Origin::kServer),
      view_display_(platform.display(), desktop_),
      screen_(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0),
      services_(platform.clock(), options.client.server) {
  // From here on message boxes are drawn in the window; those of the start-up wait for it.
  boxes_.SetHeld(true);
  platform_.dialogs().SetPresenter(&boxes_);
  // Before any image exists: the pixel format, the darkening tables, the web addresses.
  LoadPixelFormat(client_files_);
  LoadDarkTables(client_files_, platform_.dialogs());
  urls_ = LoadUrlSettings(folder_, options_.web, ConfigFolder());
  LoadPanelPictures();

  if (options_.system_font) font_ = TtfTextRenderer::CreateConfigured();
  desktop_.SetTextRenderer(font_.get());
  desktop_.SetGameView(ConstSurface16(screen_.data(), kScreenWidth, kViewRows, kScreenWidth));

  singletons_ = std::make_unique<ProgramSingletons>(client_files_, server_files_, folder_,
                                                    platform_.clock(), platform_.dialogs());
  CreateMainWindow();
  CreateWindows();
  CreateClient();
  JoinLoop();
}

std::string GameClient::ConfigFolder() const {
  if (options_.config_dir) return *options_.config_dir;
  const std::string home = ConfigHome(ProcessEnvironment());
  return home.empty() ? std::string() : home + "/varnholt";
}

void GameClient::JoinLoop() {
  MainLoop& loop = windows_.client->loop();
  loop.AddClosingCondition(boxes_);
  screenshot_keys_ =
      std::make_unique<ScreenshotKeys>(desktop_, options_.screenshot_folder, *windows_.bottom);
  loop.AddKeyFilter(*screenshot_keys_);
}

void GameClient::CreateMainWindow() {
  windows_.main_form = std::make_unique<MainForm>(desktop_);
  // The main window's layout holds the bitmap-font component; it reads its fonts on loading.
  singletons_->hangul().Loaded(client_files_, platform_.dialogs());
  // Without a TrueType font the panels' text is drawn with these bitmap fonts.
  if (options_.system_font && !font_) {
    Log(LogLevel::kWarning, "no TrueType font found; panels use the bitmap fonts");
    font_ = std::make_unique<BitmapTextRenderer>(singletons_->hangul());
    desktop_.SetTextRenderer(font_.get());
  }
  focus_ = std::make_unique<MainFormFocus>(*windows_.main_form);

  owned_ = std::make_unique<MainWindowParts>(
      *singletons_, platform_, folder_, server_files_, view_display_, screen_,
      SoundChoice{options_.effects_volume, options_.music_volume, options_.music});
  // The view is shown from the back buffer, not from a copy of it, when it can be.
  if (GameViewInPlace(scene())) desktop_.SetGameView(std::as_const(scene().BackBuffer()).View());
}

void GameClient::CreateWindows() {
  windows_.log_on = std::make_unique<TFrmLogOn>(LogOnContext{
      desktop_, services_.timers, links_, services_.state, platform_.dialogs(),
      platform_.launcher(), scene().FrameImages(), urls_, options_.web, &client_files_});
  const CharacterPanelContext panels{desktop_,
                                     links_,
                                     singletons_->imager(),
                                     &client_files_,
                                     &item_pictures_,
                                     &attrib_pictures_,
                                     &platform_.dialogs()};
  windows_.attributes = std::make_unique<TFrmAttrib>(panels);
  windows_.items = std::make_unique<TFrmItem>(panels);
  const BoardPanelContext boards{desktop_, links_, &client_files_, &platform_.dialogs()};
  windows_.notice = std::make_unique<TFrmNotice>(boards);
  const std::string user_dir = options_.user_dir.empty() ? UserDataFolder() : options_.user_dir;
  windows_.bottom = std::make_unique<TFrmBottom>(
      BottomContext{desktop_, links_, platform_.dialogs(), &bottom_pictures_, user_dir});
  windows_.bottom->SetSound(&owned_->sound());
  windows_.bottom->SetGauges(windows_.attributes.get());
  windows_.magic = std::make_unique<TFrmMagic>(panels);
  windows_.magic->SetPanels(windows_.items.get(), windows_.attributes.get());
  windows_.help = std::make_unique<TFrmHelp>(boards);
  // The windows are made in their fixed order; these two links point to a later one.
  windows_.items->SetSpellBook(windows_.magic.get());
  windows_.bottom->SetChatHistory(windows_.help.get());

  // The bitmap fonts are 16 pixels high whatever the font asks for: the lists get rows that
  // hold them.
  if (dynamic_cast<BitmapTextRenderer*>(font_.get()) != nullptr) {
    for (Form* form : Windows()) FitListRows(*form, *font_);
  }

  windows_.log_on->SetAlwaysOnTop(true);
  for (Form* form : Windows()) {
    if (form != windows_.main_form.get()) form->SetParentForm(windows_.main_form.get());
  }
}

void GameClient::CreateClient() {
  Subsystems parts;
  parts.log_on = windows_.log_on.get();
  parts.attributes = windows_.attributes.get();
  parts.items = windows_.items.get();
  parts.spell_book = windows_.magic.get();
  parts.notice = windows_.notice.get();
  parts.bottom = windows_.bottom.get();
  parts.help = windows_.help.get();
  parts.manager = &owned_->manager();
  parts.scene = &owned_->composer();
  parts.menu = &singletons_->menu();
  parts.libraries = &owned_->libraries();
  parts.map = &owned_->ground();
  parts.sound = &owned_->sound();
  parts.click = &click_step_;
  windows_.client =
      std::make_unique<Client>(platform_, folder_, options_.client, desktop_, services_, parts);
  main().FormCreate();
  // FormCreate opened the sound output; then the built-in sound list.
  LoadBuiltInEffects(platform_.audio());
  // The keys I, B, the grave accent, Shift and the drops on the game view reach the inventory.
  windows_.input = std::make_unique<GameViewInput>(main(), platform_.clock(), platform_.display(),
                                                   windows_.items.get(), focus_.get());
  click_step_.RelayTo(windows_.input.get());
  BindGameViewInput();
}

void GameClient::BindGameViewInput() {
  // Alt+Enter never gets here: the loop takes it first, wherever the focus is.
  ControlHandlers& keys = windows_.main_form->EdFocus.handlers;
  keys.key_down = [this](KeyEvent& e) { windows_.input->OnKeyDown(e); };
  keys.key_press = [this](KeyPressEvent& e) { windows_.input->OnKeyPress(e); };
  keys.key_up = [this](KeyEvent& e) { windows_.input->OnKeyUp(e); };
  // LbBackScreen lies at the view's top-left corner: its positions are view pixels.
  ControlHandlers& view = windows_.main_form->LbBackScreen.handlers;
  view.mouse_down = [this](const MouseEvent& e) { windows_.input->OnMouseDown(e); };
  view.mouse_move = [this](const MouseEvent& e) { windows_.input->OnMouseMove(e); };
  view.mouse_up = [this](const MouseEvent& e) { windows_.input->OnMouseUp(e); };
  view.click = [this] { windows_.input->OnClick(); };
  view.double_click = [this] { windows_.input->OnDoubleClick(); };
  view.drag_over = [this](DragObject& source, const MouseEvent& e, DragState state) {
    return windows_.input->OnDragOver(source, e, state);
  };
  view.drag_drop = [this](DragObject& source, const MouseEvent& e) {
    windows_.input->OnDragDrop(source, e);
  };
}

GameClient::~GameClient() {
  platform_.dialogs().SetPresenter(nullptr);
  // The windows (the main window closes first, which also drops the connection), then the
  // singletons: map, tile library, object library, sprite keeper, animations, scene, menu.
  if (windows_.client && !main().Closed()) main().Close();
  windows_.help.reset();
  windows_.magic.reset();
  windows_.bottom.reset();
  windows_.notice.reset();
  windows_.items.reset();
  windows_.attributes.reset();
  windows_.log_on.reset();
  windows_.client.reset();
  windows_.input.reset();
  focus_.reset();
  owned_.reset();
  windows_.main_form.reset();
  singletons_.reset();
}

std::vector<Form*> GameClient::Windows() const {
  return {windows_.main_form.get(), windows_.log_on.get(), windows_.attributes.get(),
          windows_.items.get(),     windows_.notice.get(), windows_.bottom.get(),
          windows_.magic.get(),     windows_.help.get()};
}

void GameClient::Start() {
  windows_.main_form->Show();
  windows_.main_form->EdFocus.SetFocus();
  boxes_.SetHeld(false);
  main().FormActivate();
}

int GameClient::Run() {
  Start();
  windows_.client->loop().Run();
  return main().State().ExitStatus();
}

}  // namespace vh
