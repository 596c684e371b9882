#pragma once
#include <cstdint>
#include <string>

namespace vh {

// What the main tick does with the world once per tick: show the hover text, advance the
// objects, draw them.
class WorldFrame {
 public:
  virtual ~WorldFrame() = default;
  // The full text of the object under the pointer; the main tick empties it once shown.
  virtual const std::string& HoverText() const = 0;
  virtual void ClearHoverText() = 0;
  // Advances every object; true when the view needs redrawing.
  virtual bool UpdateAll(uint32_t now) = 0;
  virtual void DrawAll() = 0;
};

// A world without objects: no hover text, nothing changes, nothing is drawn. Base is
// WorldFrame or an interface derived from it.
template <class Base = WorldFrame>
class NullWorldFrameOf : public Base {
 public:
  const std::string& HoverText() const override { return hover_text_; }
  void ClearHoverText() override {}
  bool UpdateAll(uint32_t) override { return false; }
  void DrawAll() override {}

 private:
  std::string hover_text_;
};
using NullWorldFrame = NullWorldFrameOf<>;

}  // namespace vh
