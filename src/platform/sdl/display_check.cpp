#include "platform/sdl/display_check.h"

#include <cstring>

namespace vh {

namespace {

bool Set(const char* value) {
  return value != nullptr && value[0] != '\0';
}

// "DISPLAY=:0 and WAYLAND_DISPLAY not set", the variables as the client saw them.
std::string Variables(const DisplayEnvironment& env) {
  auto one = [](const char* name, const char* value) {
    return Set(value) ? std::string(name) + "=" + value : std::string(name) + " not set";
  };
  return one("DISPLAY", env.display) + ", " + one("WAYLAND_DISPLAY", env.wayland_display);
}

constexpr const char* kWhatToDo =
    "; start it in a desktop session, or set SDL_VIDEODRIVER=dummy to run it without a window";

}  // namespace

bool DriverShowsNothing(const char* driver) {
  return driver != nullptr &&
         (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

std::string DisplayProblem(const DisplayEnvironment& env, bool headless_asked, const char* driver,
                           const std::string& sdl_error) {
  const bool asked = headless_asked || DriverShowsNothing(env.video_driver);
  if (driver == nullptr) {
    std::string line = "cannot open a window (" + Variables(env);
    if (Set(env.video_driver)) line += ", SDL_VIDEODRIVER=" + std::string(env.video_driver);
    line += "): " + (sdl_error.empty() ? std::string("no video driver started") : sdl_error);
    return line + kWhatToDo;
  }
  if (asked || !DriverShowsNothing(driver)) return {};
  return "no display to show the window on (" + Variables(env) + "), and SDL fell back to its \"" +
         driver + "\" video driver, which shows nothing" + kWhatToDo;
}

}  // namespace vh
