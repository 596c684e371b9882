/*
 * Stores an object's starting values; Dir, X and Y widen from unsigned 16 bits, so they start
 * non-negative.
 */
#include "world/zn_basic.h"

#include <utility>

namespace vh {

TZnBasic::TZnBasic(std::string name, ObjectId id, uint16_t dir, uint16_t x, uint16_t y,
                   int32_t object_kind)
    : Name(std::move(name)), Id(id), Dir(dir), X(x), Y(y), ObjectKind(object_kind) {}

}  // namespace vh
