#include "data/map.h"
#include "data/orv2_image_lib.h"
#include "platform/clock.h"
#include "world/world_canvas.h"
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
  if (Elapsed(now, FrameStart) > limit) {
    ++FrameIndex;
    if (FrameIndex < current_->FrameCount) SetFrame(current_, FrameIndex, now);
  }
  if (FrameIndex < current_->FrameCount) return;
  current_ = nullptr;
  if (PendingCount() > 0) {
    StartPending(now);
    return;
  }
  if (const TAnimation* turning = FindAnimation(kAnimTurning, Dir)) {
    current_ = turning;
    SetFrame(current_, 0, now);
  } else {
    SetFrame(FindAnimation(kAnimTurn, Dir), 0, now);
  }
}

bool TZnChar::Update(uint32_t now) {
  AdvanceAnimation(now);
  if (!SpeechText.empty() && Elapsed(now, SpeechStart) > kSpeechMs) {
    SpeechText.clear();
    Dirty = true;
  }
  if (Flashing && Elapsed(now, FlashStart) > kFlashMs) {
    Flashing = false;
    Dirty = true;
  }
  if (one_shot_library_ != nullptr && Elapsed(now, OneShotLast) > kEffectFrameMs) {
    OneShotLast = now;
    if (++OneShotFrame >= one_shot_library_->Count()) one_shot_library_ = nullptr;
    Dirty = true;
  }
  bool any_aura = false;
  for (const TOrv2ImageLib* library : EffectLibraries) any_aura = any_aura || library != nullptr;
  if (any_aura && Elapsed(now, AuraLast) > kEffectFrameMs) {
    AuraLast = now;
    if (++AuraFrame >= kAuraFrames) AuraFrame = 0;
    Dirty = true;
  }
  const bool changed = Dirty;
  Dirty = false;
  return changed;
}

bool TZnMyChar::Update(uint32_t now) {
  const bool changed = TZnChar::Update(now);
  if (context_.map != nullptr) context_.map->SetCenter(X, Y);
  context_.canvas.SetViewCenter(AnchorX, AnchorY);
  return changed;
}

}  // namespace vh
