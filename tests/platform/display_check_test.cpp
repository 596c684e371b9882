#include "platform/sdl/display_check.h"

#include <gtest/gtest.h>

namespace vh {
namespace {

TEST(DisplayCheckTest, AWindowlessDriverIsTakenOnlyWhenAskedFor) {
  const struct {
    const char* what;
    DisplayEnvironment env;
    bool headless_asked;
    const char* driver;
    bool refused;
  } cases[] = {
      {"a desktop", {":0", nullptr, nullptr}, false, "x11", false},
      {"wayland", {nullptr, "wayland-0", nullptr}, false, "wayland", false},
      {"SDL fell back by itself", {nullptr, nullptr, nullptr}, false, "offscreen", true},
      {"dummy chosen by SDL", {nullptr, nullptr, nullptr}, false, "dummy", true},
      {"the player asked for dummy", {nullptr, nullptr, "dummy"}, false, "dummy", false},
      {"the player asked for offscreen",
       {nullptr, nullptr, "offscreen"},
       false,
       "offscreen",
       false},
      {"a headless run", {nullptr, nullptr, nullptr}, true, "dummy", false},
      {"no driver started", {":9", nullptr, nullptr}, false, nullptr, true},
      {"no driver even headless", {nullptr, nullptr, "dummy"}, true, nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string problem = DisplayProblem(c.env, c.headless_asked, c.driver, "x failed");
    EXPECT_EQ(!problem.empty(), c.refused) << problem;
  }
}

TEST(DisplayCheckTest, TheLineNamesTheVariablesAndTheDriver) {
  EXPECT_EQ(DisplayProblem({nullptr, nullptr, nullptr}, false, "offscreen", ""),
            "no display to show the window on (DISPLAY not set, WAYLAND_DISPLAY not set), and "
            "SDL fell back to its \"offscreen\" video driver, which shows nothing; start it in a "
            "desktop session, or set SDL_VIDEODRIVER=dummy to run it without a window");
  const std::string failed =
      DisplayProblem({":9", nullptr, "x11"}, false, nullptr, "No available video device");
  EXPECT_NE(failed.find("DISPLAY=:9"), std::string::npos) << failed;
  EXPECT_NE(failed.find("SDL_VIDEODRIVER=x11"), std::string::npos) << failed;
  EXPECT_NE(failed.find("No available video device"), std::string::npos) << failed;
}

}  // namespace
}  // namespace vh
