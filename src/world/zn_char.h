#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gfx/orv2_image.h"
#include "protocol/message_types.h"
#include "scene/animater.h"
#include "world/world_context.h"
#include "world/zn_basic.h"

namespace vh {

class TOrv2ImageLib;

// Action types a character takes: the types of the object action messages.
enum CharActionType : int {
  kActionPlace = Code(InType::kPlace),
  kActionStep = Code(InType::kStep),
  kActionSpeech = Code(InType::kSpeech),
  kActionStrike = Code(InType::kStrike),
  kActionTurn = Code(InType::kTurn),
  kActionFlash = Code(InType::kHitFlash),
  kActionOneShot = Code(InType::kOneShotEffect),
  kActionAppearance = Code(InType::kAppearanceChange),
  kActionCast = Code(InType::kCast),
  kActionVisual = Code(InType::kVisualState),
  kActionAnimation = Code(InType::kAnimation),
};

inline constexpr int kCharQueueSize = 5;
// Speech bubbles last this long (ms), and hit flashes this long.
inline constexpr int32_t kSpeechMs = 3000;
inline constexpr int32_t kFlashMs = 200;
// Effect frames (one-shot and auras) advance after this many ms.
inline constexpr int32_t kEffectFrameMs = 80;
inline constexpr int32_t kAuraFrames = 10;

// One waiting action; Type 0 marks a free slot.
struct TCharAction {
  int16_t Type = 0;
  int16_t Dir = 8;
  int16_t X = 0;
  int16_t Y = 0;
  TAppearance Appearance{};
  ActionParams Params{};
};

// The body frame a character shows, and the point of its feet in world pixels.
struct CharFrame {
  uint32_t FrameStart = 0;
  int32_t FrameIndex = 0;
  int32_t BodyImage = 0;  // image of the body library
  int32_t AnchorX = 0;
  int32_t AnchorY = 0;
};

// The one-shot effect and the auras around a character.
struct CharEffects {
  int32_t OneShotFrame = 0;
  uint32_t OneShotLast = 0;
  int32_t AuraFrame = 0;
  uint32_t AuraLast = 0;
  std::array<TOrv2ImageLib*, 5> EffectLibraries{};
};

// The speech bubble: its text (empty: none) and when it began.
struct CharSpeech {
  std::string SpeechText;
  uint32_t SpeechStart = 0;
};

// The hit flash: when it began, whether it shows, and its strength 0..100.
struct CharFlash {
  uint32_t FlashStart = 0;
  bool Flashing = false;
  uint8_t FlashLevel = 0;
};

// A character on the map: plays the animations of its set from its body library, one action
// after the other from a queue of five, with auras, a one-shot effect, a hit flash and speech.
class TZnChar : public TZnBasic {
 public:
  TZnChar(WorldContext& context, std::string name, ObjectId id, uint16_t dir, uint16_t x,
          uint16_t y, const TVisualState& visual, const TAppearance& look);
  ~TZnChar() override;

  // The action entry point; force (only with a turn) plays it at once, dropping four waiting.
  void ApplyAction(int type, uint16_t dir, bool force, const ActionParams& params,
                   const TAppearance& look, uint16_t x, uint16_t y);

  bool Update(uint32_t now) override;
  void Draw(bool highlight) override;
  void DrawOverlay() override;
  bool HitTest(int32_t px, int32_t py) override;
  void RouteAction(int type, uint16_t dir, const ActionParams& params, const TAppearance& look,
                   uint16_t x, uint16_t y) override {
    ApplyAction(type, dir, false, params, look, x, y);
  }
  uint8_t SpriteKind() const override { return appearance_.SpriteKind; }

  // The first animation of the set for action (MOVE becomes MOVE1/MOVE2 by the move mode) and
  // direction, or null.
  const TAnimation* FindAnimation(int32_t action, int32_t dir) const;

  const TAnimation* CurrentAnimation() const { return current_; }
  int PendingCount() const;
  const TCharAction& Pending(int slot) const { return pending_[static_cast<size_t>(slot)]; }
  TOrv2ImageLib* BodyLibrary() const { return body_; }
  const TOrv2Image& ComposedImage() const { return composed_; }
  const TOrv2Image& BubbleImage() const { return bubble_; }
  TOrv2ImageLib* OneShotLibrary() const { return one_shot_library_; }

  const TAppearance& Appearance() const { return appearance_; }
  const CharFrame& Frame() const { return frame_; }
  const CharEffects& Effects() const { return effects_; }
  const CharSpeech& Speech() const { return speech_; }
  const CharFlash& Flash() const { return flash_; }
  // Puts the feet at a world pixel, as a step in progress would (tests of the map's edges).
  void SetAnchorForTesting(int32_t x, int32_t y) {
    frame_.AnchorX = x;
    frame_.AnchorY = y;
  }

 protected:
  WorldContext& context_;
  TAppearance appearance_{};
  CharFrame frame_;
  CharEffects effects_;
  CharSpeech speech_;
  CharFlash flash_;

 private:
  void Apply(const TCharAction& action, bool force, uint32_t now);
  // Starts an action taken off the queue or arriving while idle.
  void Start(const TCharAction& action, uint32_t now);
  // Starts waiting actions, oldest first, until one plays an animation or none is left.
  void StartPending(uint32_t now);
  void SetFrame(const TAnimation* animation, int32_t index, uint32_t now);
  void PushAction(const TCharAction& action);
  TCharAction PopAction();
  void DiscardOldest(int count);
  void PickEffects();
  void AdvanceAnimation(uint32_t now);
  void DrawEffects();

  TOrv2Image bubble_{0, 0};  // sized to its text while shown
  TOrv2ImageLib* body_ = nullptr;
  const AnimationList* animations_ = nullptr;
  TOrv2Image composed_{100, 140, -50, -70};
  TOrv2ImageLib* one_shot_library_ = nullptr;
  const TAnimation* current_ = nullptr;
  std::array<TCharAction, kCharQueueSize> pending_{};
};

// The player's own character: as any character, and the map centre and the view follow it.
class TZnMyChar : public TZnChar {
 public:
  using TZnChar::TZnChar;
  bool Update(uint32_t now) override;
};

}  // namespace vh
