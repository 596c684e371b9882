#pragma once
#include "ports/bottom_panel.h"
#include "ports/click_action_performer.h"
#include "ports/help_panel.h"
#include "ports/library_loader.h"
#include "ports/map_ground.h"
#include "ports/message_panel.h"
#include "ports/object_manager.h"
#include "ports/overlay_menu.h"
#include "ports/scene_composer.h"
#include "ports/sound_system.h"
#include "ports/spell_book_panel.h"

namespace vh {

// Everything the main window talks to. No member may be null once the client runs; the
// stand-ins of null_subsystems.h take the place of what is not built yet.
struct Subsystems {
  MessagePanel* log_on = nullptr;
  MessagePanel* attributes = nullptr;
  MessagePanel* items = nullptr;
  SpellBookPanel* spell_book = nullptr;
  MessagePanel* notice = nullptr;
  BottomPanel* bottom = nullptr;
  HelpPanel* help = nullptr;
  ObjectManager* manager = nullptr;
  SceneComposer* scene = nullptr;
  OverlayMenu* menu = nullptr;
  LibraryLoader* libraries = nullptr;
  MapGround* map = nullptr;
  SoundSystem* sound = nullptr;
  ClickActionPerformer* click = nullptr;
};

}  // namespace vh
