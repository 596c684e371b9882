#pragma once
#include <memory>
#include <string>

#include "platform/ime/ime_engine.h"

namespace vh {

// The desktop's input method over its bus: fcitx5 first when the environment names it
// (XMODIFIERS, SDL_IM_MODULE, GTK_IM_MODULE), else IBus first, then the other. nullptr when
// neither answers; why then says what each said.
std::unique_ptr<ImeEngine> ConnectInputMethod(std::string& why);

}  // namespace vh
