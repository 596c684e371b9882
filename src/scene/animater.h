#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vh {

class Dialogs;
class FileSource;
struct TVisualState;

// The most frames one animation holds (the frame letters run from A to Z).
inline constexpr int kMaxAnimationFrames = 26;
// Descriptor files are read while their numbers are consecutive from 0, up to this number.
inline constexpr int kMaxAnimationSets = 100;
// Rows "1" .. this number are read from a descriptor.
inline constexpr int kMaxDescriptorRows = 1000;

// Action codes of the descriptor keywords.
enum AnimationAction : int32_t {
  kAnimTurn = 0,
  kAnimMove = 1,
  kAnimHit = 2,
  kAnimMagic = 3,
  kAnimMotion = 4,
  kAnimTurn1 = 5,
  kAnimMove1 = 6,
  kAnimTurn2 = 7,
  kAnimMove2 = 8,
  kAnimTurning = 9,
};

// Direction value of a row whose direction keyword is unknown: no lookup finds it.
inline constexpr int32_t kNoAnimationDirection = -1;

// One animation of a character: which body images to show, for how long, and where relative
// to its cell (frame j is drawn at world pixel (32 X + Px[j] + 16, 24 Y + Py[j] - 12)).
struct TAnimation {
  int32_t Action = 0;
  int32_t Direction = kNoAnimationDirection;
  int32_t FrameCount = 0;  // 0 .. kMaxAnimationFrames
  int32_t FrameTime = 0;   // milliseconds per frame
  std::array<int32_t, kMaxAnimationFrames> Frames{};
  std::array<int32_t, kMaxAnimationFrames> Px{};
  std::array<int32_t, kMaxAnimationFrames> Py{};
};

using AnimationList = std::vector<TAnimation>;

// Code of an action keyword ("TURN" .. "TURNING", letter case ignored), or -1.
int32_t ActionKeywordCode(std::string_view keyword);
// 0..7 for "DR_0" .. "DR_7" (letter case ignored), or kNoAnimationDirection.
int32_t DirectionKeywordCode(std::string_view keyword);

// Reads one descriptor file (a string database) into list; rows are read from key "1" on until
// the first row without a "Name". A row of an unknown action is skipped; a frame count above
// 26 is taken as 26 and a negative one as 0. Boxes of the string database go to dialogs.
void LoadDescriptor(const FileSource& files, std::string_view file_name, AnimationList& list,
                    Dialogs* dialogs);

// The animation sets "0.atd", "1.atd", ... read once at start.
class TAnimater {
 public:
  struct Set {
    std::string FileName;
    AnimationList Animations;
  };

  TAnimater() = default;
  // Reads the sets: files 0.atd, 1.atd, ... as long as they exist (at most 101).
  TAnimater(const FileSource& files, Dialogs* dialogs);

  // The set numbered by the visual state's AnimationSet; set 0 when that set was not read; an
  // empty list when no set was read at all.
  const AnimationList& SelectSet(const TVisualState& visual) const;
  const AnimationList& SelectSet(uint8_t animation_set) const;

  const std::vector<Set>& Sets() const { return sets_; }

 private:
  std::vector<Set> sets_;
};

}  // namespace vh
