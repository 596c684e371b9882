#pragma once
// Small sprite libraries, animation descriptors and a recording canvas for the world's tests.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/atz_writer.h"
#include "data/orv2_image_lib.h"
#include "data/string_db.h"
#include "gfx/orv2_image.h"
#include "ports/world_canvas.h"
#include "scene/animater.h"

namespace vh::test {

// One library image: size, offsets and a fill colour (0 leaves it transparent).
struct ImageSpec {
  // Braced lists depend on this field order: {16, 30, -8, -30, 0} is a 16 x 30 image that starts 8
  // left of and 30 above the point it is drawn at.
  int32_t width = 8;
  int32_t height = 8;
  int32_t offset_x = 0;
  int32_t offset_y = 0;
  uint16_t color = 0x7FFF;
};

inline std::vector<uint8_t> LibraryFile(const std::vector<ImageSpec>& specs) {
  TOrv2ImageLib library;
  for (const ImageSpec& spec : specs) {
    auto image =
        std::make_unique<TOrv2Image>(spec.width, spec.height, spec.offset_x, spec.offset_y);
    image->Clear(spec.color);
    library.Add(std::move(image));
  }
  return WriteAtz1(library);
}

// count images of one spec; colour i + 1 so that images can be told apart.
inline std::vector<uint8_t> LibraryFile(int count, ImageSpec spec = {}) {
  std::vector<ImageSpec> specs;
  for (int i = 0; i < count; ++i) {
    // Overwrites whatever colour the caller gave. Counting from 1 keeps the first image off 0,
    // which would be transparent; image 2 gets colour 3.
    spec.color = static_cast<uint16_t>(i + 1);
    specs.push_back(spec);
  }
  return LibraryFile(specs);
}

// One descriptor row: name, action and direction keywords, frames as (image, px, py).
struct DescriptorRow {
  std::string key;
  std::string action;
  std::string direction;
  int32_t frame_time = 100;
  std::vector<std::array<int32_t, 3>> frames;
  std::string name = "anim";
  // Kept apart from frames so that a row can state a count that differs from the frames it holds.
  std::string frame_count;  // the "Frame" value; the number of frames when empty
};

inline DescriptorRow MakeRow(std::string key, std::string action, std::string direction,
                             int32_t frame_time, std::vector<std::array<int32_t, 3>> frames) {
  DescriptorRow row;
  row.key = std::move(key);
  row.action = std::move(action);
  row.direction = std::move(direction);
  row.frame_time = frame_time;
  row.frames = std::move(frames);
  return row;
}

// A descriptor with fields for frame_letters frames (A, B, ...).
inline std::vector<uint8_t> DescriptorFile(const std::vector<DescriptorRow>& rows,
                                           int frame_letters = 4) {
  std::vector<std::string> header = {"Key", "Name", "Action", "Direction", "Frame", "FrameTime"};
  for (int j = 0; j < frame_letters; ++j) {
    // Letters run on from 'A', so frame_letters must not exceed 26. Four letters give 6 + 4 * 3 =
    // 18 columns, and the values below must follow the same order.
    const std::string letter(1, static_cast<char>('A' + j));
    header.push_back(letter + "F");
    header.push_back(letter + "px");
    header.push_back(letter + "py");
  }
  std::vector<std::string> lines = {*JoinStringDbValues(header)};
  for (const DescriptorRow& row : rows) {
    std::vector<std::string> values = {
        row.key,
        row.name,
        row.action,
        row.direction,
        row.frame_count.empty() ? std::to_string(row.frames.size()) : row.frame_count,
        std::to_string(row.frame_time)};
    for (int j = 0; j < frame_letters; ++j) {
      // Absent frames become empty fields, so that a row has as many values as the header. Frames
      // beyond frame_letters are left out, though the default count still includes them.
      const bool has = static_cast<size_t>(j) < row.frames.size();
      for (int k = 0; k < 3; ++k)
        values.push_back(has ? std::to_string(row.frames[static_cast<size_t>(j)][k]) : "");
    }
    lines.push_back(*JoinStringDbValues(values));
  }
  return *WriteStringDb(lines);
}

// Every drawing call, in order.
struct CanvasCall {
  enum Kind { kSprite, kBlended, kShadowed, kBubble, kText, kCenter } kind;
  int32_t x = 0;
  int32_t y = 0;
  const TOrv2Image* image = nullptr;
  int32_t level = 0;  // blend level; transparent flag (0/1) of sprites
  int32_t light = 0;
  std::string text;
  uint32_t color = 0;
};

// Images are recorded as plain pointers, not copies: read their pixels while the owner lives and
// before it composes a new picture.
class RecordingCanvas : public WorldCanvas {
 public:
  void DrawSprite(int32_t x, int32_t y, const TOrv2Image* image, bool transparent,
                  int32_t light_class) override {
    calls.push_back({CanvasCall::kSprite, x, y, image, transparent ? 1 : 0, light_class, {}, 0});
  }
  void DrawBlended(int32_t x, int32_t y, const TOrv2Image* image, int32_t level,
                   int32_t light_class) override {
    calls.push_back({CanvasCall::kBlended, x, y, image, level, light_class, {}, 0});
  }
  void DrawShadowed(int32_t x, int32_t y, const TOrv2Image* image) override {
    calls.push_back({CanvasCall::kShadowed, x, y, image, 0, 0, {}, 0});
  }
  void DrawBubble(int32_t x, int32_t y, const TOrv2Image* image) override {
    calls.push_back({CanvasCall::kBubble, x, y, image, 0, 0, {}, 0});
  }
  void SetTextColor(uint32_t color) override { text_color = color; }
  void DrawText(int32_t x, int32_t y, std::string_view text) override {
    // Copies the text, which the view does not own, and the colour in force now, so a later
    // SetTextColor leaves this entry as it was.
    calls.push_back({CanvasCall::kText, x, y, nullptr, 0, 0, std::string(text), text_color});
  }
  bool ComposeBubble(TOrv2Image* image, std::string_view text) override {
    // The text is recorded even when the image is null and the call returns false. The fixed 40 x
    // 24 size makes bubble offsets predictable.
    bubbles.emplace_back(text);
    return image != nullptr && image->SetSize(40, 24);
  }
  void SetViewCenter(int32_t x, int32_t y) override {
    // Not entered in calls, so moving the view does not change the counts tests compare.
    center_x = x;
    center_y = y;
  }
  int32_t ViewCenterX() const override { return center_x; }
  int32_t ViewCenterY() const override { return center_y; }

  std::vector<CanvasCall> Of(CanvasCall::Kind kind) const {
    std::vector<CanvasCall> out;
    for (const CanvasCall& call : calls)
      if (call.kind == kind) out.push_back(call);
    return out;
  }

  std::vector<CanvasCall> calls;
  std::vector<std::string> bubbles;
  uint32_t text_color = 0xFFFFFF;
  int32_t center_x = 320;
  int32_t center_y = 180;
};

}  // namespace vh::test
