#pragma once

namespace vh {

// The map's ground drawing (the visible cells around the view centre).
class MapGround {
 public:
  virtual ~MapGround() = default;
  virtual void DrawTiles() = 0;
};

// Draws no ground.
class NullMapGround : public MapGround {
 public:
  void DrawTiles() override {}
};

}  // namespace vh
