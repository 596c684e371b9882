#include "world/zn_basic.h"

#include <utility>

namespace vh {

TZnBasic::TZnBasic(std::string name, ObjectId id, uint16_t dir, uint16_t x, uint16_t y,
                   int32_t object_kind)
    : dir_(dir), x_(x), y_(y), name_(std::move(name)), id_(id), object_kind_(object_kind) {}

}  // namespace vh
