#include "world/zn_char.h"

#include <algorithm>
#include <utility>

#include "data/direction.h"
#include "platform/clock.h"
#include "ports/world_canvas.h"
#include "scene/char_imager.h"
#include "world/object_drawing.h"

namespace vh {

TZnChar::TZnChar(WorldContext& context, std::string name, ObjectId id, uint16_t dir, uint16_t x,
                 uint16_t y, const TVisualState& visual, const TAppearance& look)
    : TZnBasic(std::move(name), id, dir, x, y, kKindChar), context_(context) {
  const uint32_t now = context_.clock.Now();
  // Drawn on its cell until an animation places it.
  frame_.AnchorX = CellAnchorX(x_);
  frame_.AnchorY = CellAnchorY(y_);
  visual_ = visual;
  PickEffects();
  appearance_ = look;
  body_ = context_.imager.AcquireBody(id, look);
  animations_ = &context_.animater.SelectSet(visual);
  current_ = FindAnimation(kAnimTurn, dir);
  if (current_ == nullptr) current_ = FindAnimation(kAnimTurn, 4);
  SetFrame(current_, 0, now);
  if (frame_.BodyImage >= body_->Count()) frame_.BodyImage = 0;
}

TZnChar::~TZnChar() {
  context_.imager.ReleaseBody(Id(), body_);
}

void TZnChar::PickEffects() {
  for (size_t i = 0; i < effects_.EffectLibraries.size(); ++i)
    effects_.EffectLibraries[i] =
        visual_.Effects[i] != 0 ? context_.imager.EffectLibrary(visual_.Effects[i]) : nullptr;
}

const TAnimation* TZnChar::FindAnimation(int32_t action, int32_t dir) const {
  if (action == kAnimMove && visual_.MoveMode == 1) action = kAnimMove1;
  if (action == kAnimMove && visual_.MoveMode == 2) action = kAnimMove2;
  for (const TAnimation& animation : *animations_)
    if (animation.Action == action && animation.Direction == dir) return &animation;
  return nullptr;
}

void TZnChar::SetFrame(const TAnimation* animation, int32_t index, uint32_t now) {
  if (animation == nullptr) return;
  frame_.FrameStart = now;
  frame_.FrameIndex = index;
  frame_.BodyImage = animation->Frames[static_cast<size_t>(index)];
  frame_.AnchorX = 32 * x_ + animation->Px[static_cast<size_t>(index)] + 16;
  frame_.AnchorY = 24 * y_ + animation->Py[static_cast<size_t>(index)] - 12;
  dirty_ = true;
}

int TZnChar::PendingCount() const {
  return static_cast<int>(std::count_if(pending_.begin(), pending_.end(),
                                        [](const TCharAction& a) { return a.Type != 0; }));
}

// Waiting actions are packed at the front, so the first free slot keeps the order of arrival. With
// a to e waiting, pushing f leaves b to f.
void TZnChar::PushAction(const TCharAction& action) {
  for (TCharAction& slot : pending_)
    if (slot.Type == 0) {
      slot = action;
      return;
    }
  PopAction();  // a full queue drops its oldest
  pending_.back() = action;
}

// Shifting the rest forward keeps the queue packed. An empty queue yields an action of Type 0.
TCharAction TZnChar::PopAction() {
  TCharAction oldest = std::move(pending_[0]);
  for (size_t i = 1; i < pending_.size(); ++i) pending_[i - 1] = std::move(pending_[i]);
  pending_.back() = TCharAction{};
  return oldest;
}

void TZnChar::DiscardOldest(int count) {
  for (int i = 0; i < count; ++i) PopAction();
}

void TZnChar::ApplyAction(int type, uint16_t dir, bool force, const ActionParams& params,
                          const TAppearance& look, uint16_t x, uint16_t y) {
  TCharAction action;
  // Apply and Start cast these fields back to uint16_t, so large values survive: 40000 is held as
  // -25536 and read as 40000 again.
  action.Type = static_cast<int16_t>(type);
  action.Dir = static_cast<int16_t>(dir);
  action.X = static_cast<int16_t>(x);
  action.Y = static_cast<int16_t>(y);
  action.Appearance = look;
  action.Params = params;
  Apply(action, force, context_.clock.Now());
}

void TZnChar::Apply(const TCharAction& action, bool force, uint32_t now) {
  dirty_ = true;
  const auto dir = static_cast<uint16_t>(action.Dir);
  switch (action.Type) {
    case kActionVisual:
      visual_ = action.Params.VisualState;
      PickEffects();
      animations_ = &context_.animater.SelectSet(visual_);
      current_ = FindAnimation(kAnimTurn, dir_);
      SetFrame(current_, 0, now);
      DiscardOldest(kCharQueueSize - 1);  // of a full queue the newest stays
      return;
    case kActionOneShot:
      one_shot_library_ = context_.imager.EffectLibrary(action.Params.EffectNumber);
      effects_.OneShotLast = now;
      effects_.OneShotFrame = 0;
      return;
    case kActionPlace:
      dir_ = dir;
      x_ = static_cast<uint16_t>(action.X);
      y_ = static_cast<uint16_t>(action.Y);
      current_ = FindAnimation(kAnimTurn, dir);
      SetFrame(current_, 0, now);
      return;
    case kActionAppearance:
      context_.imager.ReleaseBody(Id(), body_);
      full_text_ = action.Params.Text;
      appearance_ = action.Appearance;
      body_ = context_.imager.AcquireBody(Id(), appearance_);
      return;
    case kActionSpeech:
      speech_.SpeechText = action.Params.Text;
      speech_.SpeechStart = now;
      ComposeFittedBubble(context_.canvas, bubble_, speech_.SpeechText);
      return;
    case kActionFlash:
      flash_.Flashing = true;
      flash_.FlashLevel = std::min<uint8_t>(action.Params.FlashLevel, 100);
      flash_.FlashStart = now;
      return;
    default:
      break;
  }
  if (force && action.Type == kActionTurn) {
    dir_ = dir;
    current_ = FindAnimation(kAnimTurn, dir);
    SetFrame(current_, 0, now);
    DiscardOldest(kCharQueueSize - 1);
  } else if (current_ != nullptr) {
    PushAction(action);
  } else if (PendingCount() > 0) {
    // Idle with actions still waiting (their animations were missing): keep the order.
    PushAction(action);
    StartPending(now);
  } else {
    Start(action, now);
  }
}

void TZnChar::Start(const TCharAction& action, uint32_t now) {
  const auto dir = static_cast<uint16_t>(action.Dir);
  switch (action.Type) {
    case kActionStep: {
      auto x = static_cast<uint16_t>(action.X);
      auto y = static_cast<uint16_t>(action.Y);
      StepInDirection(dir, x, y);
      x_ = x;
      y_ = y;
      if (dir != kNoDirection) dir_ = dir;
      current_ = FindAnimation(kAnimMove, dir_);
      break;
    }
    case kActionStrike:
      dir_ = dir;
      current_ = FindAnimation(kAnimHit, dir_);
      break;
    case kActionTurn:
      dir_ = dir;
      current_ = FindAnimation(kAnimTurn, dir_);
      break;
    case kActionCast:
      dir_ = dir;
      current_ = FindAnimation(kAnimMagic, dir_);
      break;
    default:
      return;
  }
  SetFrame(current_, 0, now);
}

void TZnChar::StartPending(uint32_t now) {
  while (current_ == nullptr && PendingCount() > 0) Start(PopAction(), now);
}

}  // namespace vh
