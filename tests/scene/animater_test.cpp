/*
 * Writes small descriptor files into memory and checks how their rows become animation records and
 * how TAnimater gathers the files into numbered sets. DescriptorFile turns DescriptorRow values
 * into file bytes, a MemoryFileSource holds them, and LoadDescriptor reads them back, called
 * directly or reached by constructing a TAnimater. Tests about faulty files pass RecordingDialogs
 * to see the messages; those that pass nullptr look only at the resulting lists.
 */
#include "scene/animater.h"

#include <gtest/gtest.h>

#include "data/memory_file_source.h"
#include "platform/fake/recording_dialogs.h"
#include "protocol/appearance.h"
#include "world/world_fixture.h"

namespace vh {
namespace {

using test::DescriptorFile;
using test::DescriptorRow;

// One frame and a frame time of 100 are enough here, so a test spells out only the key, action and
// direction it is about.
DescriptorRow Row(std::string key, std::string action, std::string dir = "DR_0") {
  return test::MakeRow(std::move(key), std::move(action), std::move(dir), 100, {{1, 2, 3}});
}

TEST(KeywordTest, ActionsAndDirectionsIgnoreCase) {
  EXPECT_EQ(ActionKeywordCode("TURN"), kAnimTurn);
  EXPECT_EQ(ActionKeywordCode("move"), kAnimMove);
  EXPECT_EQ(ActionKeywordCode("Move2"), kAnimMove2);
  EXPECT_EQ(ActionKeywordCode("tUrNiNg"), kAnimTurning);
  EXPECT_EQ(ActionKeywordCode("WALK"), -1);
  EXPECT_EQ(ActionKeywordCode(""), -1);
  EXPECT_EQ(DirectionKeywordCode("DR_0"), 0);
  EXPECT_EQ(DirectionKeywordCode("dr_7"), 7);
  EXPECT_EQ(DirectionKeywordCode("DR_8"), kNoAnimationDirection);
  // "DR_10" must not be taken for direction 1 by its first digit.
  EXPECT_EQ(DirectionKeywordCode("DR_10"), kNoAnimationDirection);
}

TEST(LoadDescriptorTest, ReadsFramesAndStopsAtTheFirstMissingRow) {
  MemoryFileSource files;
  DescriptorRow walk =
      test::MakeRow("1", "MOVE", "DR_2", 120, {{5, -8, 0}, {6, -16, 1}, {7, -24, 2}});
  // Keys are looked up as 1, 2, 3 and so on. The lower-case "hit" shows that actions read from a
  // file ignore case too.
  files.Put("0.atd", DescriptorFile({walk, Row("2", "hit"), Row("4", "MAGIC")}));
  AnimationList list;
  LoadDescriptor(files, "0.atd", list, nullptr);
  ASSERT_EQ(list.size(), 2u);  // row 3 is missing: row 4 is never read
  EXPECT_EQ(list[0].Action, kAnimMove);
  EXPECT_EQ(list[0].Direction, 2);
  EXPECT_EQ(list[0].FrameCount, 3);
  EXPECT_EQ(list[0].FrameTime, 120);
  // A frame triple holds the image, then the x and y offsets: the third, {7, -24, 2}, gives
  // Frames[2] = 7 and Py[2] = 2.
  EXPECT_EQ(list[0].Frames[2], 7);
  EXPECT_EQ(list[0].Px[1], -16);
  EXPECT_EQ(list[0].Py[2], 2);
  EXPECT_EQ(list[1].Action, kAnimHit);
}

TEST(LoadDescriptorTest, UnknownActionSkipsTheRowAndUnknownDirectionMatchesNothing) {
  MemoryFileSource files;
  files.Put("0.atd", DescriptorFile({Row("1", "DANCE"), Row("2", "TURN", "north")}));
  AnimationList list;
  LoadDescriptor(files, "0.atd", list, nullptr);
  // The skipped row does not end the reading and leaves no gap, so positions in the list are not
  // row keys: list[0] comes from row 2.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Action, kAnimTurn);
  EXPECT_EQ(list[0].Direction, kNoAnimationDirection);
}

TEST(LoadDescriptorTest, FrameCountIsClampedToTheRecord) {
  MemoryFileSource files;
  DescriptorRow many = Row("1", "TURN");
  many.frame_count = "30";
  DescriptorRow negative = Row("2", "TURN");
  negative.frame_count = "-3";
  // The 2 limits the file to the frame columns A and B, while the count of 30 makes the loader ask
  // for the later ones.
  files.Put("0.atd", DescriptorFile({many, negative}, 2));
  RecordingDialogs dialogs;
  AnimationList list;
  LoadDescriptor(files, "0.atd", list, &dialogs);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].FrameCount, kMaxAnimationFrames);
  EXPECT_EQ(list[0].Frames[0], 1);
  EXPECT_EQ(list[0].Frames[25], 0);  // fields C.. Z are not in the file: read as 0
  EXPECT_EQ(list[1].FrameCount, 0);
  ASSERT_FALSE(dialogs.boxes().empty());
  EXPECT_NE(dialogs.boxes()[0].text.find(" : Field Not Found : "), std::string::npos);
}

TEST(LoadDescriptorTest, WrongSizeGivesAnEmptySetWithItsMessage) {
  MemoryFileSource files;
  std::vector<uint8_t> bytes = DescriptorFile({Row("1", "TURN")});
  // One byte too many spoils the size check, which rejects the whole file although its row is
  // intact. The set itself still exists, with an empty list.
  bytes.push_back(0);
  files.Put("0.atd", bytes);
  RecordingDialogs dialogs;
  TAnimater animater(files, &dialogs);
  ASSERT_EQ(animater.Sets().size(), 1u);
  EXPECT_TRUE(animater.Sets()[0].Animations.empty());
  ASSERT_EQ(dialogs.boxes().size(), 1u);
  EXPECT_EQ(dialogs.boxes()[0].text,
            TStringDb::LoadErrorText(TStringDb::LoadResult::kBadSize, "0.atd"));
}

TEST(AnimaterTest, SetsEndAtTheFirstGapAndUnknownSetsUseSetZero) {
  MemoryFileSource files;
  files.Put("0.atd", DescriptorFile({Row("1", "TURN")}));
  files.Put("1.atd", DescriptorFile({Row("1", "MOVE"), Row("2", "HIT")}));
  files.Put("3.atd", DescriptorFile({Row("1", "MAGIC")}));
  TAnimater animater(files, nullptr);
  // 2.atd is the gap, so 3.atd is not loaded although it exists.
  ASSERT_EQ(animater.Sets().size(), 2u);
  EXPECT_EQ(animater.Sets()[1].FileName, "1.atd");
  EXPECT_EQ(animater.SelectSet(1).size(), 2u);
  TVisualState visual;
  visual.AnimationSet = 3;
  // Comparing addresses shows that SelectSet returns a reference to the set's own list and not to
  // a copy.
  EXPECT_EQ(&animater.SelectSet(visual), &animater.Sets()[0].Animations);
}

TEST(AnimaterTest, NoSetAtAllGivesAnEmptyList) {
  MemoryFileSource files;
  files.Put("1.atd", DescriptorFile({Row("1", "TURN")}));
  TAnimater animater(files, nullptr);
  EXPECT_TRUE(animater.Sets().empty());
  // With no set 0 to fall back on, SelectSet still has to return a valid list.
  EXPECT_TRUE(animater.SelectSet(0).empty());
  EXPECT_TRUE(animater.SelectSet(1).empty());
}

}  // namespace
}  // namespace vh
