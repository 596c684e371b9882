#pragma once
#include "ui/toolkit/text_renderer.h"

#include <string>
#include <vector>

namespace vh::testing {

// Measures every byte as 6 x 12 pixels and records what is drawn where, painting each
// character cell's top-left pixel (inside the clip) with the colour.
class FakeTextRenderer : public TextRenderer {
 public:
  struct Drawn {
    int x;
    int y;
    std::string text;
    uint16_t color;
  };
  static constexpr int kCharWidth = 6;
  static constexpr int kHeight = 12;

  Size Measure(const Font&, std::string_view cp949) override {
    if (cp949.empty()) return {};
    return {static_cast<int>(cp949.size()) * kCharWidth, kHeight};
  }
  void Draw(Surface16 target, const Rect& clip, int x, int y, const Font&, std::string_view cp949,
            uint16_t color) override {
    drawn.push_back({x, y, std::string(cp949), color});
    for (size_t i = 0; i < cp949.size(); ++i) {
      const int px = x + static_cast<int>(i) * kCharWidth;
      if (clip.Contains({px, y})) target.Row(y)[px] = color;
    }
  }
  std::string AllText() const {
    std::string all;
    for (const Drawn& d : drawn) all += d.text;
    return all;
  }

  std::vector<Drawn> drawn;
};

}  // namespace vh::testing
