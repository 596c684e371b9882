#pragma once
#include "protocol/appearance.h"

#include <cstdint>
#include <string>

namespace vh {

// What an object action message carried. Each action type reads only its own field.
struct ActionParams {
  std::string Text;             // messages 32 and 38 (code page 949)
  uint8_t EffectNumber = 0;     // message 37
  uint8_t FlashLevel = 0;       // message 35
  uint8_t AnimationNumber = 0;  // message 60
  TVisualState VisualState;     // message 52

  bool operator==(const ActionParams&) const = default;
};

}  // namespace vh
