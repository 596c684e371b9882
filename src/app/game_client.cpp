#include "app/game_client.h"

#include "data/dark_tables.h"
#include "data/pixel_format.h"
#include "platform/log.h"
#include "platform/user_folders.h"
#include "scene/back_screen.h"
#include "scene/char_imager.h"
#include "sound/builtin_effects.h"
#include "sound/sound_manager.h"
#include "ui/controls/bitmap_text_renderer.h"
#include "ui/controls/ttf_text_renderer.h"
#include "ui/panels/frm_log_on.h"
#include "world/back_screen_canvas.h"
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
  urls_ = LoadUrlSettings(folder_, options_.web);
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

void GameClient::JoinLoop() {
  MainLoop& loop = client_->loop();
  loop.AddClosingCondition(boxes_);
  screenshot_keys_ =
      std::make_unique<ScreenshotKeys>(desktop_, options_.screenshot_folder, *bottom_);
  loop.AddKeyFilter(*screenshot_keys_);
}

void GameClient::CreateMainWindow() {
  main_form_ = std::make_unique<MainForm>(desktop_);
  // The main window's layout holds the bitmap-font component; it reads its fonts on loading.
  singletons_->hangul().Loaded(client_files_, platform_.dialogs());
  // Without a TrueType font the panels' text is drawn with these bitmap fonts.
  if (options_.system_font && !font_) {
    Log(LogLevel::kWarning, "no TrueType font found; panels use the bitmap fonts");
    font_ = std::make_unique<BitmapTextRenderer>(singletons_->hangul());
    desktop_.SetTextRenderer(font_.get());
  }
  focus_ = std::make_unique<MainFormFocus>(*main_form_);

  owned_ = std::make_unique<MainWindowParts>(
      *singletons_, platform_, folder_, server_files_, view_display_, screen_,
      SoundChoice{options_.effects_volume, options_.music_volume, options_.music});
}

void GameClient::CreateWindows() {
  log_on_ = std::make_unique<TFrmLogOn>(LogOnContext{
      desktop_, services_.timers, *this, services_.state, platform_.dialogs(), platform_.launcher(),
      scene().FrameImages(), urls_, options_.web, &client_files_});
  const CharacterPanelContext panels{desktop_,
                                     *this,
                                     singletons_->imager(),
                                     &client_files_,
                                     &item_pictures_,
                                     &attrib_pictures_,
                                     &platform_.dialogs()};
  attributes_ = std::make_unique<TFrmAttrib>(panels);
  items_ = std::make_unique<TFrmItem>(panels);
  const BoardPanelContext boards{desktop_, *this, &client_files_, &platform_.dialogs()};
  notice_ = std::make_unique<TFrmNotice>(boards);
  const std::string user_dir = options_.user_dir.empty() ? UserDataFolder() : options_.user_dir;
  bottom_ = std::make_unique<TFrmBottom>(
      BottomContext{desktop_, *this, platform_.dialogs(), &bottom_pictures_, user_dir});
  bottom_->SetSound(&owned_->sound());
  bottom_->SetGauges(attributes_.get());
  magic_ = std::make_unique<TFrmMagic>(panels);
  magic_->SetPanels(items_.get(), attributes_.get());
  help_ = std::make_unique<TFrmHelp>(boards);
  // The windows are made in their fixed order; these two links point to a later one.
  items_->SetSpellBook(magic_.get());
  bottom_->SetChatHistory(help_.get());

  log_on_->SetAlwaysOnTop(true);
  for (Form* form : Windows()) {
    if (form != main_form_.get()) form->SetParentForm(main_form_.get());
  }
}

void GameClient::CreateClient() {
  Subsystems parts;
  parts.log_on = log_on_.get();
  parts.attributes = attributes_.get();
  parts.items = items_.get();
  parts.spell_book = magic_.get();
  parts.notice = notice_.get();
  parts.bottom = bottom_.get();
  parts.help = help_.get();
  parts.manager = &owned_->manager();
  parts.scene = &owned_->composer();
  parts.menu = &owned_->overlay();
  parts.libraries = &owned_->libraries();
  parts.map = &owned_->ground();
  parts.sound = &owned_->sound();
  parts.click = &click_step_;
  client_ =
      std::make_unique<Client>(platform_, folder_, options_.client, desktop_, services_, parts);
  main().FormCreate();
  // FormCreate opened the sound output; then the built-in sound list.
  LoadBuiltInEffects(platform_.audio());
  // The keys I, B, the grave accent, Shift and the drops on the game view reach the inventory.
  input_ = std::make_unique<GameViewInput>(main(), platform_.clock(), platform_.display());
  input_->SetFocus(focus_.get());
  input_->SetInventory(items_.get());
  click_step_.input = input_.get();
  BindGameViewInput();
}

void GameClient::BindGameViewInput() {
  // Alt+Enter never gets here: the loop takes it first, wherever the focus is.
  ControlHandlers& keys = main_form_->EdFocus.handlers;
  keys.key_down = [this](KeyEvent& e) { input_->OnKeyDown(e); };
  keys.key_press = [this](KeyPressEvent& e) { input_->OnKeyPress(e); };
  keys.key_up = [this](KeyEvent& e) { input_->OnKeyUp(e); };
  // LbBackScreen lies at the view's top-left corner: its positions are view pixels.
  ControlHandlers& view = main_form_->LbBackScreen.handlers;
  view.mouse_down = [this](const MouseEvent& e) { input_->OnMouseDown(e); };
  view.mouse_move = [this](const MouseEvent& e) { input_->OnMouseMove(e); };
  view.mouse_up = [this](const MouseEvent& e) { input_->OnMouseUp(e); };
  view.click = [this] { input_->OnClick(); };
  view.double_click = [this] { input_->OnDoubleClick(); };
  view.drag_over = [this](DragObject& source, const MouseEvent& e, DragState state) {
    return input_->OnDragOver(source, e, state);
  };
  view.drag_drop = [this](DragObject& source, const MouseEvent& e) {
    input_->OnDragDrop(source, e);
  };
}

GameClient::~GameClient() {
  platform_.dialogs().SetPresenter(nullptr);
  // The windows (the main window closes first, which also drops the connection), then the
  // singletons: map, tile library, object library, sprite keeper, animations, scene, menu.
  if (client_ && !main().Closed()) main().Close();
  help_.reset();
  magic_.reset();
  bottom_.reset();
  notice_.reset();
  items_.reset();
  attributes_.reset();
  log_on_.reset();
  client_.reset();
  input_.reset();
  focus_.reset();
  owned_.reset();
  main_form_.reset();
  singletons_.reset();
}

std::vector<Form*> GameClient::Windows() const {
  return {main_form_.get(), log_on_.get(), attributes_.get(), items_.get(),
          notice_.get(),    bottom_.get(), magic_.get(),      help_.get()};
}

void GameClient::Start() {
  main_form_->Show();
  main_form_->EdFocus.SetFocus();
  boxes_.SetHeld(false);
  main().FormActivate();
}

int GameClient::Run() {
  Start();
  client_->loop().Run();
  return main().State().ExitStatus();
}

}  // namespace vh
