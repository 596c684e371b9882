#pragma once
#include <SDL.h>

#include <memory>

#include "platform/ime/ime_client.h"
#include "platform/ime/ime_engine.h"
#include "platform/input_event.h"

namespace vh {

// Our own input-method client in the SDL platform. When the desktop's input method answers on
// its bus, SDL's own handling is kept out of the way: SDL starts with no input method of its
// own (the environment it reads is changed for the start only) and its text input stays off,
// so every key reaches us as a plain key event. Otherwise SDL's handling is the fallback.
class SdlInputMethod {
 public:
  // Connects to the input method before SDL starts; nullptr (SDL's own then) when none answers
  // or VARNHOLT_IME=sdl asks for SDL's. Says which with --verbose.
  static std::unique_ptr<ImeEngine> Connect();

  // While it lives, SDL finds no input method in its environment; the old one comes back after.
  class HiddenFromSdl {
   public:
    HiddenFromSdl();
    ~HiddenFromSdl();
    HiddenFromSdl(const HiddenFromSdl&) = delete;
    HiddenFromSdl& operator=(const HiddenFromSdl&) = delete;

   private:
    struct Saved {
      const char* name;
      bool set;
      std::string value;
    };
    Saved saved_[3];
  };

  SdlInputMethod(Clock& clock, std::unique_ptr<ImeEngine> engine, SDL_Window* window);

  ImeClient& client() { return client_; }
  // The window system's descriptor is known (X11), so the bus can be waited on beside it.
  bool waitable() const { return x_fd_ >= 0; }
  // Takes a translated SDL event: a key while an edit has the focus goes to the engine,
  // everything else waits its turn. The events come out of Next.
  void Take(const SDL_Event& sdl, const InputEvent& event);
  bool Next(InputEvent& event) { return client_.Next(event); }
  // The window gained or lost the keyboard focus.
  void WindowFocus(bool in);
  // Sleeps until the window system or the bus has something, or timeout_ms passed; handles the
  // bus. False when the window system's descriptor is unknown (then the caller waits in SDL).
  bool Wait(int timeout_ms);

 private:
  ImeClient client_;
  int x_fd_ = -1;
};

}  // namespace vh
