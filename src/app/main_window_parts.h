#pragma once
#include "app/world_parts.h"
#include "scene/core_adapters.h"
#include "world/world_context.h"

#include <cstdint>
#include <memory>
#include <span>

namespace vh {

class DataFolder;
class Display;
class FileSource;
class Platform;
class ProgramSingletons;
class TSoundManager;
class TZnManager;

class TBackScreen;

// Whether the screen shows the scene's back buffer itself: it holds the 5-5-5 pixels the
// window takes, one view row a row. Otherwise each frame is copied (and converted) into the
// screen.
bool GameViewInPlace(const TBackScreen& scene);

// The sound at start: volumes 0..100, and whether the music plays from the start.
struct SoundChoice {
  int effects_volume = 100;
  int music_volume = 70;
  bool music = false;
};

// What the main window owns and drives, made from the singletons: the music player, the
// scene composer as the core drives it, the libraries the server changes, the map's ground,
// the world the objects live in (drawn on the scene) and the object manager. The overlay menu
// is the singletons' menu itself.
class MainWindowParts {
 public:
  // view_display: where the composed game view is presented; screen: the 640 x 480 picture
  // under the forms. server_files: the names the server gives. Everything given must outlive
  // the parts.
  MainWindowParts(ProgramSingletons& singletons, Platform& platform, const DataFolder& folder,
                  const FileSource& server_files, Display& view_display, std::span<uint16_t> screen,
                  const SoundChoice& sound);
  ~MainWindowParts();
  MainWindowParts(const MainWindowParts&) = delete;
  MainWindowParts& operator=(const MainWindowParts&) = delete;

  // The music player; its volumes and music switch are the settings' to set. Its volumes wait
  // for the sound output, which the main window's creation handler opens.
  TSoundManager& sound() { return *sound_; }
  SceneComposer& composer() { return composer_; }
  LibraryLoader& libraries() { return libraries_; }
  MapGround& ground() { return ground_; }
  TZnManager& manager() { return *manager_; }

 private:
  std::unique_ptr<TSoundManager> sound_;
  BackScreenComposer composer_;
  DataLibraries libraries_;
  MapGroundDrawer ground_;
  WorldContext world_;
  std::unique_ptr<TZnManager> manager_;
};

}  // namespace vh
