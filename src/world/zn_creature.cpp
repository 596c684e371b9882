#include "world/zn_creature.h"

#include <utility>

#include "platform/clock.h"
#include "ports/world_canvas.h"
#include "scene/char_imager.h"
#include "world/zn_char.h"

namespace vh {

TZnObjectMonster::TZnObjectMonster(WorldContext& context, std::string name, ObjectId id,
                                   uint16_t dir, uint16_t x, uint16_t y, const TAppearance& look,
                                   uint16_t frame_delay, const std::array<uint8_t, 20>& table)
    : TZnBasic(std::move(name), id, dir, x, y, kKindMonster),
      Loop(context.imager.PreloadedLibrary(look), look.AnimationNumber(), frame_delay, table),
      Appearance(look),
      context_(context) {}

bool TZnObjectMonster::Update(uint32_t now) {
  return Loop.Advance(now);
}

void TZnObjectMonster::Draw(bool highlight) {
  Loop.Draw(context_.canvas, X, Y, highlight, Name);
}

bool TZnObjectMonster::HitTest(int32_t px, int32_t py) {
  return Loop.HitTest(X, Y, px, py);
}

void TZnObjectMonster::RouteAction(int type, uint16_t /*dir*/, const ActionParams& params,
                                   const TAppearance& /*look*/, uint16_t /*x*/, uint16_t /*y*/) {
  if (type == kActionAnimation) Loop.Switch(params.AnimationNumber, true);
}

TZnNPC::TZnNPC(WorldContext& context, std::string name, ObjectId id, uint16_t dir, uint16_t x,
               uint16_t y, const TAppearance& look, uint16_t frame_delay,
               const std::array<uint8_t, 20>& table)
    : TZnBasic(std::move(name), id, dir, x, y, kKindNpc),
      Loop(context.imager.PreloadedLibrary(look), look.AnimationNumber(), frame_delay, table),
      Appearance(look),
      context_(context) {}

bool TZnNPC::Update(uint32_t now) {
  const bool advanced = Loop.Advance(now);
  if (!SpeechText.empty() && Elapsed(now, SpeechStart) > kSpeechMs) {
    SpeechText.clear();
    Dirty = true;
  }
  const bool changed = advanced || Dirty;
  Dirty = false;
  return changed;
}

void TZnNPC::Draw(bool highlight) {
  Loop.Draw(context_.canvas, X, Y, highlight, Name);
}

void TZnNPC::DrawOverlay() {
  if (SpeechText.empty()) return;
  bubble_.OffsetX = -(bubble_.Width() / 2);
  bubble_.OffsetY = -bubble_.Height();
  context_.canvas.DrawBubble(32 * X + 16, 24 * Y - 40, &bubble_);
}

bool TZnNPC::HitTest(int32_t px, int32_t py) {
  return Loop.HitTest(X, Y, px, py);
}

void TZnNPC::RouteAction(int type, uint16_t /*dir*/, const ActionParams& params,
                         const TAppearance& /*look*/, uint16_t /*x*/, uint16_t /*y*/) {
  if (type == kActionSpeech) {
    SpeechText = params.Text;
    SpeechStart = context_.clock.Now();
    context_.canvas.ComposeBubble(&bubble_, SpeechText);
    Dirty = true;
  } else if (type == kActionAnimation) {
    Loop.Switch(params.AnimationNumber, false);
  }
}

}  // namespace vh
