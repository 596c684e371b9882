#pragma once
#include <memory>
#include <string>

#include "gfx/orv2_image.h"
#include "world/world_context.h"
#include "world/zn_basic.h"

namespace vh {

class TOrv2ImageLib;

// An item lying on a cell: one image of "Item.Atz", and a one-shot effect when told.
class TZnItem : public TZnBasic {
 public:
  TZnItem(WorldContext& context, std::string name, ObjectId id, uint16_t x, uint16_t y,
          const TAppearance& look, const TVisualState& visual);

  bool Update(uint32_t now) override;
  void Draw(bool highlight) override;
  bool HitTest(int32_t px, int32_t py) override;
  // Type 37 starts an effect; every type marks the item changed.
  void RouteAction(int type, uint16_t dir, const ActionParams& params, const TAppearance& look,
                   uint16_t x, uint16_t y) override;

  const TOrv2Image* ItemImage = nullptr;  // shared; null when the library is empty
  TOrv2ImageLib* OneShotLibrary = nullptr;
  uint32_t OneShotLast = 0;
  int32_t OneShotFrame = 0;
  const TOrv2Image& ComposedImage() const { return *composed_; }

 private:
  WorldContext& context_;
  std::unique_ptr<TOrv2Image> composed_;
};

}  // namespace vh
