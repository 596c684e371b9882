#pragma once
#include <string>

namespace vh {

// Whether the client may go on with the video driver SDL started, and if not, the line that
// tells the player why. A driver that shows nothing (dummy, offscreen) is taken only when the
// player asked for one: SDL falls back to it by itself when no desktop answers, and the client
// would then run unseen. Values of the environment are passed in, null when unset.
struct DisplayEnvironment {
  const char* display = nullptr;          // DISPLAY
  const char* wayland_display = nullptr;  // WAYLAND_DISPLAY
  const char* video_driver = nullptr;     // SDL_VIDEODRIVER
};

bool DriverShowsNothing(const char* driver);

// Empty when the display is usable (or a headless run was asked for); else the error line.
// driver is SDL's current video driver, null when SDL's video could not start; sdl_error what
// SDL said then.
std::string DisplayProblem(const DisplayEnvironment& env, bool headless_asked, const char* driver,
                           const std::string& sdl_error);

}  // namespace vh
