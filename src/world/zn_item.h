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

  // The item's images and its one-shot effect; only the item itself changes them.
  const TOrv2Image* ItemImage() const { return item_image_; }  // shared; null: empty library
  TOrv2ImageLib* OneShotLibrary() const { return one_shot_library_; }
  uint32_t OneShotLast() const { return one_shot_last_; }
  int32_t OneShotFrame() const { return one_shot_frame_; }
  const TOrv2Image& ComposedImage() const { return *composed_; }

 private:
  WorldContext& context_;
  const TOrv2Image* item_image_ = nullptr;
  TOrv2ImageLib* one_shot_library_ = nullptr;
  uint32_t one_shot_last_ = 0;
  int32_t one_shot_frame_ = 0;
  std::unique_ptr<TOrv2Image> composed_;
};

}  // namespace vh
