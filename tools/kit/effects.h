#pragma once
#include <memory>

namespace vh {
class TOrv2ImageLib;
}

namespace vh::kit {

// The effect library of an EffectNumber (sprite_layout.h).
std::unique_ptr<TOrv2ImageLib> BuildEffect(int number);

}  // namespace vh::kit
