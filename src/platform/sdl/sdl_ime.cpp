#include "platform/sdl/sdl_ime.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/ime/ime_connect.h"
#include "platform/log.h"
#include "platform/sdl/sdl_ime_keys.h"

namespace vh {

std::unique_ptr<ImeEngine> SdlInputMethod::Connect() {
  const char* choice = std::getenv("VARNHOLT_IME");
  if (choice != nullptr && std::strcmp(choice, "sdl") == 0) {
    Log(LogLevel::kInfo, "input method: SDL's own (VARNHOLT_IME=sdl)");
    return nullptr;
  }
  std::string why;
  std::unique_ptr<ImeEngine> engine = ConnectInputMethod(why);
  if (engine == nullptr) {
    Log(LogLevel::kInfo, "input method: SDL's own (no input method on a bus: %s)", why.c_str());
    return nullptr;
  }
  Log(LogLevel::kInfo, "input method: %s, through the client's own bus connection", engine->name());
  return engine;
}

SdlInputMethod::HiddenFromSdl::HiddenFromSdl()
    : saved_{{"XMODIFIERS", false, {}}, {"IBUS_ADDRESS", false, {}}, {"SDL_IM_MODULE", false, {}}} {
  for (Saved& s : saved_) {
    if (const char* value = std::getenv(s.name); value != nullptr) {
      s.set = true;
      s.value = value;
    }
  }
  // No X input method, an IBus address that leads nowhere, and no fcitx either.
  setenv("XMODIFIERS", "@im=none", 1);
  setenv("IBUS_ADDRESS", "unix:path=/nonexistent/varnholt-no-ibus", 1);
  setenv("SDL_IM_MODULE", "none", 1);
}

SdlInputMethod::HiddenFromSdl::~HiddenFromSdl() {
  for (const Saved& s : saved_) {
    if (s.set) {
      setenv(s.name, s.value.c_str(), 1);
    } else {
      unsetenv(s.name);
    }
  }
}

SdlInputMethod::SdlInputMethod(Clock& clock, std::unique_ptr<ImeEngine> engine, SDL_Window* window)
    : client_(clock, std::move(engine)) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
      info.subsystem == SDL_SYSWM_X11) {
    x_fd_ = ConnectionNumber(info.info.x11.display);
  }
}

void SdlInputMethod::Take(const SDL_Event& sdl, const InputEvent& event) {
  const bool key = sdl.type == SDL_KEYDOWN || sdl.type == SDL_KEYUP;
  if (!key || !client_.focused()) {
    client_.Pass(event);
    return;
  }
  const XKey x = XKeyOf(sdl.key.keysym);
  ImeKey ime;
  ime.keysym = x.keysym;
  ime.keycode = x.keycode;
  ime.state = x.state;
  ime.release = sdl.type == SDL_KEYUP;
  ime.event = event;
  if (!ime.release) ime.text = TypedText(x);
  if (x.keysym == 0) {
    // Nothing the engine could make sense of: it goes out in its turn as it is.
    client_.Pass(event);
    return;
  }
  client_.Key(std::move(ime));
}

void SdlInputMethod::WindowFocus(bool in) {
  client_.WindowFocus(in);
}

bool SdlInputMethod::Wait(int timeout_ms) {
  if (x_fd_ < 0) return false;
  const int answer = client_.WaitMs();
  if (answer >= 0 && answer < timeout_ms) timeout_ms = answer;
  pollfd fds[2] = {{x_fd_, POLLIN, 0}, {client_.fd(), client_.events(), 0}};
  const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
  poll(fds, count, timeout_ms);
  client_.Process();
  return true;
}

}  // namespace vh
