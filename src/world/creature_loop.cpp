#include "world/creature_loop.h"

#include "data/orv2_image_lib.h"
#include "gfx/image_filter.h"
#include "platform/clock.h"
#include "ports/world_canvas.h"
#include "world/object_drawing.h"

namespace vh {

CreatureLoop::CreatureLoop(TOrv2ImageLib* library, uint8_t animation, uint16_t frame_delay,
                           const std::array<uint8_t, 20>& table)
    : Library(library), FrameDelay(frame_delay) {
  for (size_t n = 0; n < AnimTable.size(); ++n) AnimTable[n] = {table[2 * n], table[2 * n + 1]};
  // Runs after the table is filled because it reads First from it. An animation number out of
  // range leaves Animation and Frame at 0.
  Switch(animation, true);
}

void CreatureLoop::Switch(uint8_t animation, bool restart) {
  if (animation >= kCreatureAnimations) return;
  Animation = animation;
  if (restart) Frame = AnimTable[Animation].First;
}

bool CreatureLoop::Advance(uint32_t now) {
  if (Elapsed(now, LastAdvance) <= FrameDelay) return false;
  LastAdvance = now;
  const TAnimRange& range = AnimTable[Animation];
  // First 10 and Count 4 loop 10..13, since 14 wraps to 10. After a Switch without restart, a
  // Frame beyond the new range snaps to First, while one below it counts up into the range.
  if (++Frame >= range.First + range.Count) Frame = range.First;
  return true;
}

const TOrv2Image* CreatureLoop::CurrentImage() const {
  return Library == nullptr ? nullptr : Library->GetImage(Frame);
}

void CreatureLoop::Draw(WorldCanvas& canvas, int32_t x, int32_t y, bool highlight,
                        std::string_view name) {
  const TOrv2Image* frame = CurrentImage();
  if (frame == nullptr) return;
  // The extra 1 is the offset ComposeFrame copies at, so the 104 x 144 buffer admits frames up to
  // 103 x 143 here.
  if (!highlight && frame->Width() + 1 <= ComposedImage.Width() &&
      frame->Height() + 1 <= ComposedImage.Height()) {
    // Unfiltered: the frame at the anchor gives the pixels of its composed copy.
    canvas.DrawShadowed(32 * x + 16, 24 * y - 12, frame);
    return;
  }
  ComposeFrame(ComposedImage, *frame);
  // The filter alters pixels, so it works on the copy and leaves the shared library image
  // untouched.
  if (highlight) ImageFilter(ComposedImage, kFilterOutline, ComposedImage.PackColor(0, 0, 31));
  // One pixel up and left of the anchor cancels the copy's (1, 1) offset: cell (2, 3) has its
  // anchor at (80, 60) and draws at (79, 59).
  canvas.DrawShadowed(32 * x + 15, 24 * y - 13, &ComposedImage);
  if (highlight) DrawNameLabel(canvas, 32 * x + 16, 24 * y - 30, name);
}

bool CreatureLoop::HitTest(int32_t x, int32_t y, int32_t px, int32_t py) const {
  return HitsImage(CurrentImage(), 32 * x + 16, 24 * y - 12, px, py);
}

}  // namespace vh
