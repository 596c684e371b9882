/*
 * Owns one inert implementation for each port and hands them out together as a Subsystems table.
 */
#pragma once
#include "ports/subsystems.h"

namespace vh {

// One do-nothing stand-in of every subsystem.
struct NullSubsystems {
  NullMessagePanel log_on, attributes, items, notice;
  NullSpellBookPanel spell_book;
  NullBottomPanel bottom;
  NullHelpPanel help;
  NullObjectManager manager;
  NullSceneComposer scene;
  NullOverlayMenu menu;
  NullLibraryLoader libraries;
  NullMapGround map;
  NullSoundSystem sound;
  NullClickActionPerformer click;

  // The pointers aim into this object, so it must outlive the table. Initialisers are positional:
  // keep them in the member order of Subsystems.
  Subsystems All() {
    return Subsystems{&log_on,  &attributes, &items, &spell_book, &notice, &bottom, &help,
                      &manager, &scene,      &menu,  &libraries,  &map,    &sound,  &click};
  }
};

}  // namespace vh
