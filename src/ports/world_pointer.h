#pragma once
#include "protocol/object_id.h"

#include <cstdint>

namespace vh {

// The manager's pointer fields after the last pointer event.
struct PointerState {
  ObjectId HoverId = 0;
  int32_t HoverX = 0;  // cell under the pointer, or of the object under it
  int32_t HoverY = 0;
  uint8_t CursorKind = 0;  // 1 walk, 2 pick up, 3 attack, 4 talk
  uint8_t ShiftState = 0;  // ShiftFlags of the last press or release
  uint8_t Button = 0;      // MouseButton of the last press or release
  int32_t MouseX = 0;      // view pixels
  int32_t MouseY = 0;
};

// The pointer over the game view as the world tracks it (what lies under it, which cursor).
// The defaults ignore the pointer, so the interface is its own do-nothing stand-in.
class WorldPointer {
 public:
  virtual ~WorldPointer() = default;
  // Pointer events in view pixels; button is a MouseButton, shift the ShiftFlags.
  virtual void PointerDown(uint8_t /*button*/, uint8_t /*shift*/, int32_t /*mx*/, int32_t /*my*/) {}
  virtual void PointerMove(uint8_t /*shift*/, int32_t /*mx*/, int32_t /*my*/) {}
  virtual void PointerUp(uint8_t /*button*/, uint8_t /*shift*/, int32_t /*mx*/, int32_t /*my*/) {}
  virtual PointerState Pointer() const { return {}; }
};

using NullWorldPointer = WorldPointer;

}  // namespace vh
