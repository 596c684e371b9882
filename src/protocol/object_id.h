#pragma once
#include <cstdint>

namespace vh {

// Identifier of a world object, chosen by the server (4 bytes little-endian in messages).
using ObjectId = uint32_t;

// The id the client gives to the objects it makes itself (map objects, moving spells).
inline constexpr ObjectId kClientObjectId = 0xFFFFFFFFu;

}  // namespace vh
