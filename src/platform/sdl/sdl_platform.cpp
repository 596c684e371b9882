#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/log.h"
#include "platform/posix/machine_number.h"
#include "platform/posix/posix_client_socket.h"
#include "platform/posix/posix_launcher.h"
#include "platform/posix/system_clock.h"
#include "platform/sdl/display_check.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_dialogs.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_ime.h"
#include "platform/sdl/sdl_input.h"

namespace vh {

namespace {

bool EnvIs(const char* name, const char* value) {
  const char* set = std::getenv(name);
  return set != nullptr && std::strcmp(set, value) == 0;
}

// Ends SDL when the platform goes (SDL was started by the factory); the first member of
// SdlPlatform so that it is torn down last.
struct SdlSession {
  SdlSession() = default;
  ~SdlSession() { SDL_Quit(); }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

class SdlPlatform : public Platform {
 public:
  SdlPlatform(const SdlOptions& options, bool headless, std::unique_ptr<ImeEngine> ime)
      : display_(options.full_screen, options.window_scale, options.scaling),
        dialogs_(headless, display_.window()),
        headless_(headless) {
    if (ime != nullptr && !headless) {
      ime_ = std::make_unique<SdlInputMethod>(clock_, std::move(ime), display_.window());
      if (ime_->waitable()) {
        display_.UseInputMethod(&ime_->client());
      } else {
        // Its bus could not be waited on together with this window system's events.
        Log(LogLevel::kWarning, "input method: not used outside X11; typed text comes as keys");
        ime_.reset();
      }
    }
  }

  Clock& clock() override { return clock_; }
  RandomSource& random() override { return random_; }
  Display& display() override { return display_; }
  Audio& audio() override { return audio_; }
  Dialogs& dialogs() override { return dialogs_; }
  Launcher& launcher() override { return launcher_; }
  ClientSocket& socket() override { return socket_; }
  uint32_t MachineNumber() override { return vh::MachineNumber(); }
  bool WaitEvent(InputEvent& event, int timeout_ms) override;

 private:
  // Handles one SDL event; true when it became an event for the client.
  bool Take(const SDL_Event& sdl, InputEvent& event);

  SdlSession session_;
  SystemClock clock_;
  SystemRandom random_;
  SdlDisplay display_;
  SdlAudio audio_;
  SdlDialogs dialogs_;
  PosixLauncher launcher_;
  PosixClientSocket socket_;
  InputTranslator input_;
  bool headless_;
  // Our own input-method client; null when SDL's own handles the input method.
  std::unique_ptr<SdlInputMethod> ime_;
};

bool SdlPlatform::Take(const SDL_Event& sdl, InputEvent& event) {
  event = InputEvent();
  switch (sdl.type) {
    case SDL_QUIT:
      event.type = InputEvent::Type::kQuit;
      return true;
    case SDL_WINDOWEVENT:
      display_.OnWindowEvent(sdl.window);
      switch (sdl.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          event.type = InputEvent::Type::kQuit;
          return true;
        case SDL_WINDOWEVENT_MINIMIZED:
          event.type = InputEvent::Type::kMinimized;
          return true;
        case SDL_WINDOWEVENT_RESTORED:
          event.type = InputEvent::Type::kRestored;
          return true;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          event.type = InputEvent::Type::kExposed;
          return true;
        case SDL_WINDOWEVENT_LEAVE:
          event.type = InputEvent::Type::kMouseLeave;
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (ime_ != nullptr) ime_->WindowFocus(sdl.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
          return false;
        default:
          return false;
      }
    case SDL_MOUSEMOTION: {
      SDL_Event moved = sdl;
      display_.ToFrame(moved.motion.x, moved.motion.y);
      return input_.Translate(moved, event);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      SDL_Event pressed = sdl;
      display_.ToFrame(pressed.button.x, pressed.button.y);
      return input_.Translate(pressed, event);
    }
    default:
      return input_.Translate(sdl, event);
  }
}

bool SdlPlatform::WaitEvent(InputEvent& event, int timeout_ms) {
  launcher_.ReapChildren();
  const uint32_t start = clock_.Now();
  SDL_Event sdl;
  for (;;) {
    if (ime_ != nullptr) {
      // Events go through the input method in the order they came; what it has ready goes first.
      if (ime_->Next(event)) return true;
      while (SDL_PollEvent(&sdl) != 0) {
        if (Take(sdl, event)) ime_->Take(sdl, event);
        if (ime_->Next(event)) return true;
      }
    } else {
      while (SDL_PollEvent(&sdl) != 0) {
        if (Take(sdl, event)) return true;
      }
    }
    // The wait may end on an event the client does not take; then wait out the rest.
    const int remaining = timeout_ms - Elapsed(clock_.Now(), start);
    if (remaining <= 0) return false;
    if (ime_ != nullptr && ime_->Wait(remaining)) {
      // The window system and the input method's bus are waited on together.
      continue;
    }
    if (headless_) {
      // No window system to wake us: sleep the time out, then look at the events again. The socket
      // does not end the sleep: the loop polls it once a round, and what waits in it is taken then.
      SDL_Delay(static_cast<uint32_t>(remaining));
    } else if (SDL_WaitEventTimeout(&sdl, remaining) != 0 && Take(sdl, event)) {
      return true;
    }
  }
}

}  // namespace

std::unique_ptr<Platform> CreateSdlPlatform(const SdlOptions& options) {
  bool headless = options.headless || EnvIs("VARNHOLT_HEADLESS", "1");
  if (headless && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  }
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  const DisplayEnvironment env{std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                               std::getenv("SDL_VIDEODRIVER")};
  // Our own input-method client where the desktop's answers on its bus; SDL then starts
  // without one of its own.
  std::unique_ptr<ImeEngine> ime;
  if (!headless) ime = SdlInputMethod::Connect();
  bool started = false;
  {
    std::unique_ptr<SdlInputMethod::HiddenFromSdl> hidden;
    if (ime != nullptr) hidden = std::make_unique<SdlInputMethod::HiddenFromSdl>();
    started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  }
  const char* driver = started ? SDL_GetCurrentVideoDriver() : nullptr;
  const std::string problem =
      DisplayProblem(env, headless, driver, started ? std::string() : SDL_GetError());
  if (!problem.empty()) {
    Log(LogLevel::kError, "%s", problem.c_str());
    if (started) SDL_Quit();
    return nullptr;
  }
  headless = headless || DriverShowsNothing(driver);
  return std::make_unique<SdlPlatform>(options, headless, std::move(ime));
}

}  // namespace vh
