#pragma once
#include <memory>

#include "platform/platform.h"

namespace vh {

struct SdlOptions {
  // Start in desktop full screen instead of a 640 x 480 window.
  bool full_screen = false;
  // The window opens at this multiple of 640 x 480 (as many as the desktop holds).
  int window_scale = 1;
  Scaling scaling = Scaling::kInteger;
  // Never show anything that waits for the user: message boxes go to standard error and the
  // message log only, and without a video driver chosen the dummy one is used. Also in force
  // when the environment sets VARNHOLT_HEADLESS=1 or SDL_VIDEODRIVER is "dummy" or "offscreen".
  bool headless = false;
};

// The platform on SDL2 and SDL_mixer; nullptr (after logging why) when SDL cannot start, or
// when no display answers and SDL fell back to a driver that shows nothing without the player
// having asked for a headless run (DisplayProblem).
//
// Waiting: WaitEvent sleeps in SDL until the next input event or the timeout. It does not wake
// for the socket; the client loop passes the time to its next timer (at most the 50 ms of the
// main tick) and polls the socket between events, which keeps socket latency under one tick
// while an idle client sleeps. Headless runs wait on the socket's descriptor instead, so there
// incoming bytes end the wait early. With our own input-method client the wait is on the X
// connection and the input method's bus together (and no longer than an awaited answer of the
// engine may take).
std::unique_ptr<Platform> CreateSdlPlatform(const SdlOptions& options);

}  // namespace vh
