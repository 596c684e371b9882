#include "app/main_window_parts.h"

#include "app/program_singletons.h"
#include "platform/platform.h"
#include "scene/back_screen.h"
#include "sound/sound_manager.h"
#include "world/zn_manager.h"

namespace vh {

MainWindowParts::MainWindowParts(ProgramSingletons& singletons, Platform& platform,
                                 const DataFolder& folder, const FileSource& server_files,
                                 Display& view_display, std::span<uint16_t> screen,
                                 const SoundChoice& sound)
    : sound_(std::make_unique<TSoundManager>(platform.audio(), folder)),
      composer_(singletons.scene(), view_display, screen, GameViewInPlace(singletons.scene())),
      libraries_(singletons.tiles(), singletons.objects(), server_files, platform.dialogs()),
      ground_(singletons.map(), singletons.scene()),
      world_{singletons.imager(), singletons.animater(), singletons.scene(),   platform.clock(),
             platform.random(),   &singletons.map(),     &singletons.objects()},
      manager_(std::make_unique<TZnManager>(world_)) {
  sound_->SetEffectsVolume(sound.effects_volume);
  sound_->SetMusicVolume(sound.music_volume);
  // Music chosen to play from the start: the server's first music is heard at once.
  if (sound.music) sound_->SetMusicOn(true);
}

MainWindowParts::~MainWindowParts() = default;

bool GameViewInPlace(const TBackScreen& scene) {
  const TOrv2Image& view = scene.BackBuffer();
  return view.Is555() && view.Width() == kViewWidth && view.Height() == kViewHeight;
}

}  // namespace vh
