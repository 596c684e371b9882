#include "platform/ime/ime_connect.h"

#include <cstdlib>
#include <cstring>

#include "platform/ime/fcitx_engine.h"
#include "platform/ime/ibus_engine.h"

namespace vh {

namespace {

bool EnvNames(const char* name, const char* what) {
  const char* value = std::getenv(name);
  return value != nullptr && std::strstr(value, what) != nullptr;
}

}  // namespace

std::unique_ptr<ImeEngine> ConnectInputMethod(std::string& why) {
  const bool fcitx_first = EnvNames("XMODIFIERS", "fcitx") || EnvNames("SDL_IM_MODULE", "fcitx") ||
                           EnvNames("GTK_IM_MODULE", "fcitx");
  std::string ibus_why, fcitx_why;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if ((attempt == 0) == fcitx_first) {
      if (auto engine = FcitxEngine::Connect(fcitx_why)) return engine;
    } else if (auto engine = IbusEngine::Connect(IbusAddress(), ibus_why)) {
      return engine;
    }
  }
  why = "ibus: " + ibus_why + "; fcitx5: " + fcitx_why;
  return nullptr;
}

}  // namespace vh
