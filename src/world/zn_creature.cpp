#include "world/zn_creature.h"

#include <utility>

#include "platform/clock.h"
#include "ports/world_canvas.h"
#include "scene/char_imager.h"
#include "world/object_drawing.h"
#include "world/zn_char.h"

namespace vh {

TZnObjectMonster::TZnObjectMonster(WorldContext& context, std::string name, ObjectId id,
                                   uint16_t dir, uint16_t x, uint16_t y, const TAppearance& look,
                                   uint16_t frame_delay, const std::array<uint8_t, 20>& table)
    : TZnBasic(std::move(name), id, dir, x, y, kKindMonster),
      context_(context),
      loop_(context.imager.PreloadedLibrary(look), look.AnimationNumber(), frame_delay, table),
      appearance_(look) {}

bool TZnObjectMonster::Update(uint32_t now) {
  return loop_.Advance(now);
}

void TZnObjectMonster::Draw(bool highlight) {
  loop_.Draw(context_.canvas, x_, y_, highlight, Name());
}

bool TZnObjectMonster::HitTest(int32_t px, int32_t py) {
  return loop_.HitTest(x_, y_, px, py);
}

void TZnObjectMonster::RouteAction(int type, uint16_t /*dir*/, const ActionParams& params,
                                   const TAppearance& /*look*/, uint16_t /*x*/, uint16_t /*y*/) {
  if (type == kActionAnimation) loop_.Switch(params.AnimationNumber, true);
}

TZnNPC::TZnNPC(WorldContext& context, std::string name, ObjectId id, uint16_t dir, uint16_t x,
               uint16_t y, const TAppearance& look, uint16_t frame_delay,
               const std::array<uint8_t, 20>& table)
    : TZnBasic(std::move(name), id, dir, x, y, kKindNpc),
      context_(context),
      loop_(context.imager.PreloadedLibrary(look), look.AnimationNumber(), frame_delay, table),
      appearance_(look) {}

bool TZnNPC::Update(uint32_t now) {
  const bool advanced = loop_.Advance(now);
  if (!speech_text_.empty() && Elapsed(now, speech_start_) > kSpeechMs) {
    speech_text_.clear();
    ReleaseBubble(bubble_);
    dirty_ = true;
  }
  const bool changed = advanced || dirty_;
  dirty_ = false;
  return changed;
}

void TZnNPC::Draw(bool highlight) {
  loop_.Draw(context_.canvas, x_, y_, highlight, Name());
}

void TZnNPC::DrawOverlay() {
  if (speech_text_.empty()) return;
  bubble_.OffsetX = -(bubble_.Width() / 2);
  bubble_.OffsetY = -bubble_.Height();
  context_.canvas.DrawBubble(32 * x_ + 16, 24 * y_ - 40, &bubble_);
}

bool TZnNPC::HitTest(int32_t px, int32_t py) {
  return loop_.HitTest(x_, y_, px, py);
}

void TZnNPC::RouteAction(int type, uint16_t /*dir*/, const ActionParams& params,
                         const TAppearance& /*look*/, uint16_t /*x*/, uint16_t /*y*/) {
  if (type == kActionSpeech) {
    speech_text_ = params.Text;
    speech_start_ = context_.clock.Now();
    ComposeFittedBubble(context_.canvas, bubble_, speech_text_);
    dirty_ = true;
  } else if (type == kActionAnimation) {
    loop_.Switch(params.AnimationNumber, false);
  }
}

}  // namespace vh
