/*
 * Loads numbered descriptor files into lists of animations and picks a list by number. The
 * constructor tries the files in order, and LoadDescriptor parses each as a string database,
 * turning keywords into codes with the two keyword functions. SelectSet returns references into
 * sets_, so they must not outlive the TAnimater.
 */
#include "scene/animater.h"

#include <algorithm>
#include <optional>

#include "data/ascii_case.h"
#include "data/file_source.h"
#include "data/load_report.h"
#include "data/string_db.h"
#include "platform/dialogs.h"
#include "protocol/appearance.h"

namespace vh {
namespace {

// The index is the action code, so the order must match AnimationAction: "HIT" at index 2 is
// kAnimHit.
constexpr const char* kActionKeywords[] = {"TURN",  "MOVE",  "HIT",   "MAGIC", "MOTION",
                                           "TURN1", "MOVE1", "TURN2", "MOVE2", "TURNING"};

const AnimationList& EmptyList() {
  // Static because SelectSet returns a reference, which needs an object that outlives the call.
  static const AnimationList empty;
  return empty;
}

}  // namespace

int32_t ActionKeywordCode(std::string_view keyword) {
  for (int32_t code = 0; code < static_cast<int32_t>(std::size(kActionKeywords)); ++code)
    if (EqualsIgnoreCase(keyword, kActionKeywords[code])) return code;
  return -1;
}

int32_t DirectionKeywordCode(std::string_view keyword) {
  // "dr_3" gives 3; "DR_8" and "DR_10" give kNoAnimationDirection.
  if (keyword.size() != 4 || !EqualsIgnoreCase(keyword.substr(0, 3), "DR_"))
    return kNoAnimationDirection;
  const char digit = keyword[3];
  return digit >= '0' && digit <= '7' ? digit - '0' : kNoAnimationDirection;
}

void LoadDescriptor(const FileSource& files, std::string_view file_name, AnimationList& list,
                    Dialogs* dialogs) {
  std::optional<std::vector<uint8_t>> bytes = files.ReadWhole(file_name);
  TStringDb db(dialogs);
  if (!bytes) {
    if (dialogs != nullptr)
      dialogs->MessageBox(kMessageCaption,
                          TStringDb::LoadErrorText(TStringDb::LoadResult::kMissing, file_name));
    return;
  }
  const TStringDb::LoadResult result = db.LoadFromBytes(*bytes, file_name);
  if (result != TStringDb::LoadResult::kLoaded) {
    if (dialogs != nullptr)
      dialogs->MessageBox(kMessageCaption, TStringDb::LoadErrorText(result, file_name));
    return;
  }
  for (int k = 1; k <= kMaxDescriptorRows; ++k) {
    const std::string key = std::to_string(k);
    // A gap ends the reading: if row 3 has no name, row 4 is not read. An unknown action below
    // skips just its own row.
    if (db.GetField(key, "Name").empty()) break;
    const int32_t action = ActionKeywordCode(db.GetField(key, "Action"));
    if (action < 0) continue;
    TAnimation animation;
    animation.Action = action;
    animation.Direction = DirectionKeywordCode(db.GetField(key, "Direction"));
    // The clamp keeps j inside the 26-entry arrays and the column letters within A to Z.
    animation.FrameCount = std::clamp(db.GetFieldInt(key, "Frame"), 0, kMaxAnimationFrames);
    animation.FrameTime = db.GetFieldInt(key, "FrameTime");
    for (int j = 0; j < animation.FrameCount; ++j) {
      // Frame 2 reads the columns "CF", "Cpx" and "Cpy".
      const std::string letter(1, static_cast<char>('A' + j));
      animation.Frames[j] = db.GetFieldInt(key, letter + "F");
      animation.Px[j] = db.GetFieldInt(key, letter + "px");
      animation.Py[j] = db.GetFieldInt(key, letter + "py");
    }
    list.push_back(animation);
  }
}

TAnimater::TAnimater(const FileSource& files, Dialogs* dialogs) {
  for (int n = 0; n <= kMaxAnimationSets; ++n) {
    const std::string name = std::to_string(n) + ".atd";
    // Only tests that the file exists; LoadDescriptor reads it again. A file that exists but fails
    // to load still adds an empty set, and the loop goes on to the next number.
    if (!files.ReadWhole(name)) break;
    Set set{name, {}};
    LoadDescriptor(files, name, set.Animations, dialogs);
    sets_.push_back(std::move(set));
  }
}

const AnimationList& TAnimater::SelectSet(const TVisualState& visual) const {
  return SelectSet(visual.AnimationSet);
}

const AnimationList& TAnimater::SelectSet(uint8_t animation_set) const {
  if (sets_.empty()) return EmptyList();
  const std::string name = std::to_string(animation_set) + ".atd";
  for (const Set& set : sets_)
    if (set.FileName == name) return set.Animations;
  return sets_.front().Animations;
}

}  // namespace vh
