#pragma once
#include <array>
#include <cstdint>

namespace vh {

inline constexpr int kComDataSize = 4097;

// One message, or one frame's text, carried everywhere as a plain value. After every codec
// operation Data[Len] is zero, so frame text can also be read as a zero-terminated string.
struct TComData {
  int32_t Len = 0;
  std::array<uint8_t, kComDataSize> Data{};
};

}  // namespace vh
