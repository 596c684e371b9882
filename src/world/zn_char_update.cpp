#include "data/map.h"
#include "data/orv2_image_lib.h"
#include "platform/clock.h"
#include "ports/world_canvas.h"
#include "world/object_drawing.h"
#include "world/zn_char.h"

namespace vh {

void TZnChar::AdvanceAnimation(uint32_t now) {
  if (current_ == nullptr) {
    // Waiting actions whose animations were missing left the character idle: go on with them.
    StartPending(now);
    return;
  }
  if (current_->Action == kAnimTurning && PendingCount() > 0) {
    current_ = nullptr;
    StartPending(now);
    if (current_ == nullptr) return;
  }
  int32_t limit = current_->FrameTime;
  const int16_t next = pending_[0].Type;
  if (next != 0 && next != kActionStep && next != kActionTurn) limit /= 5;
  if (Elapsed(now, frame_.FrameStart) > limit) {
    ++frame_.FrameIndex;
    if (frame_.FrameIndex < current_->FrameCount) SetFrame(current_, frame_.FrameIndex, now);
  }
  if (frame_.FrameIndex < current_->FrameCount) return;
  current_ = nullptr;
  if (PendingCount() > 0) {
    StartPending(now);
    return;
  }
  if (const TAnimation* turning = FindAnimation(kAnimTurning, dir_)) {
    current_ = turning;
    SetFrame(current_, 0, now);
  } else {
    SetFrame(FindAnimation(kAnimTurn, dir_), 0, now);
  }
}

bool TZnChar::Update(uint32_t now) {
  AdvanceAnimation(now);
  if (!speech_.SpeechText.empty() && Elapsed(now, speech_.SpeechStart) > kSpeechMs) {
    speech_.SpeechText.clear();
    ReleaseBubble(bubble_);
    dirty_ = true;
  }
  if (flash_.Flashing && Elapsed(now, flash_.FlashStart) > kFlashMs) {
    flash_.Flashing = false;
    dirty_ = true;
  }
  if (one_shot_library_ != nullptr && Elapsed(now, effects_.OneShotLast) > kEffectFrameMs) {
    effects_.OneShotLast = now;
    if (++effects_.OneShotFrame >= one_shot_library_->Count()) one_shot_library_ = nullptr;
    dirty_ = true;
  }
  bool any_aura = false;
  for (const TOrv2ImageLib* library : effects_.EffectLibraries)
    any_aura = any_aura || library != nullptr;
  if (any_aura && Elapsed(now, effects_.AuraLast) > kEffectFrameMs) {
    effects_.AuraLast = now;
    if (++effects_.AuraFrame >= kAuraFrames) effects_.AuraFrame = 0;
    dirty_ = true;
  }
  const bool changed = dirty_;
  dirty_ = false;
  return changed;
}

bool TZnMyChar::Update(uint32_t now) {
  const bool changed = TZnChar::Update(now);
  if (context_.map != nullptr) context_.map->SetCenter(x_, y_);
  context_.canvas.SetViewCenter(frame_.AnchorX, frame_.AnchorY);
  return changed;
}

}  // namespace vh
