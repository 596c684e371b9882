#pragma once
#include <cstdint>
#include <string>

#include "world/world_context.h"
#include "world/zn_basic.h"

namespace vh {

class TOrv2Image;

// A map object (tree, house, wall) listed in the map file: a still image of the object library.
class TZnObject : public TZnBasic {
 public:
  TZnObject(WorldContext& context, std::string name, ObjectId id, uint16_t x, uint16_t y);
  void Draw(bool highlight) override;

  // The object library's image for the name (shared), or null when the library lacks it.
  // Looked up again at the next Draw after the library changed.
  const TOrv2Image* Image() const { return image_; }

 private:
  void Resolve();

  WorldContext& context_;
  TOrv2Image* image_ = nullptr;
  uint32_t generation_ = 0;
};

}  // namespace vh
