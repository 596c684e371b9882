/*
 * Tests the rules behind the notice boards: where an arriving entry goes in the list, how a line
 * carries its entry number, which bytes the requests hold, and how a post is assembled and
 * checked. The list tests chain EntryLine, EntryInsertPosition and EntryNumberOf through two
 * helpers, and the number at the start of each line decides its place. The limit tests build their
 * text with PostText before calling CheckPost, because the carriage returns it adds count towards
 * the length.
 */
#include "ui/panels/notice_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vh {
namespace {

// Feeds entries through the merge rule as message 41 would.
std::vector<std::string> Merge(std::vector<std::string> lines,
                               const std::vector<uint16_t>& numbers) {
  for (uint16_t n : numbers) {
    const std::string line = EntryLine(n, "title " + std::to_string(n));
    // An empty result means the very same line is already listed. Otherwise the value is an index
    // into the lines as they stand before the insertion.
    if (auto at = EntryInsertPosition(lines, line)) lines.insert(lines.begin() + *at, line);
  }
  return lines;
}

std::vector<int32_t> Numbers(const std::vector<std::string>& lines) {
  std::vector<int32_t> out;
  for (const auto& l : lines) out.push_back(EntryNumberOf(l));
  return out;
}

TEST(NoticeRules, MergeKeepsEntriesNewestFirst) {
  struct Case {
    std::vector<uint16_t> arrivals;
    std::vector<int32_t> expected;
  };
  // For 120, 122, 121 the list grows from 120 to 122, 120 and then to 122, 121, 120.
  const Case cases[] = {
      {{120, 119, 118}, {120, 119, 118}},
      {{120, 119, 118, 121}, {121, 120, 119, 118}},
      {{120, 119, 118, 119}, {120, 119, 118}},  // the same line again changes nothing
      // Several new entries in one page, newest first, over an older list.
      {{120, 122, 121}, {122, 121, 120}},
      {{120, 119, 125, 124, 123}, {125, 124, 123, 120, 119}},
      // An older page after the newest one goes below it.
      {{120, 119, 118, 117, 116}, {120, 119, 118, 117, 116}},
      {{5}, {5}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Numbers(Merge({}, c.arrivals)), c.expected);
  }
}

TEST(NoticeRules, SameNumberWithOtherTitleIsKeptBesideIt) {
  std::vector<std::string> lines = Merge({}, {120, 119});
  const std::string other = EntryLine(119, "edited");
  auto at = EntryInsertPosition(lines, other);
  ASSERT_TRUE(at.has_value());
  // The titles differ, so this is no duplicate; index 2 puts it below the equal number, at the end
  // of the list.
  EXPECT_EQ(*at, 2u);
}

TEST(NoticeRules, EntryNumberOfReadsTheTextBeforeTheFirstBlank) {
  EXPECT_EQ(EntryNumberOf("118 hello world"), 118);
  EXPECT_EQ(EntryNumberOf("118"), 118);
  EXPECT_EQ(EntryNumberOf("x118 hello"), 0);
  // The whole text before the blank has to be a number, so this is not read as 11.
  EXPECT_EQ(EntryNumberOf("11a hello"), 0);
  EXPECT_EQ(EntryNumberOf(" 118"), 0);
  EXPECT_EQ(EntryNumberOf(""), 0);
  EXPECT_EQ(EntryLine(7, "Hi there"), "7 Hi there");
}

TEST(NoticeRules, RequestsByBoard) {
  using B = NoticeBoard;
  const auto bytes = [](const OutMessage& m) {
    return std::vector<uint8_t>(m.bytes().begin(), m.bytes().end());
  };
  using V = std::vector<uint8_t>;
  EXPECT_EQ(bytes(ListPageRequest(B::kNotice, 118)), (V{48, 118, 0}));
  EXPECT_EQ(bytes(ListPageRequest(B::kSysop, 118)), (V{62, 118, 0}));
  // The entry number follows the type byte with its low byte first, so 0x1234 goes out as 0x34,
  // 0x12.
  EXPECT_EQ(bytes(ReadRequest(B::kNotice, 0x1234)), (V{49, 0x34, 0x12}));
  EXPECT_EQ(bytes(ReadRequest(B::kSysop, 7)), (V{63, 7, 0}));
  const OutMessage post = PostRequest(B::kSysop, "Hi", "text\r");
  // The text starts at byte 35, behind its length at byte 33. Its 5 bytes bring the total to 40
  // and put the carriage return at byte 39.
  ASSERT_EQ(post.length(), 35 + 5);
  EXPECT_EQ(post.bytes()[0], 64);
  EXPECT_EQ(post.bytes()[1], 'H');
  EXPECT_EQ(post.bytes()[3], 0);
  EXPECT_EQ(post.bytes()[33], 5);
  EXPECT_EQ(post.bytes()[39], '\r');
  EXPECT_EQ(PostRequest(B::kNotice, "Hi", "x").bytes()[0], 50);
}

TEST(NoticeRules, PostTextEndsEveryLineWithACarriageReturn) {
  using L = std::vector<std::string>;
  EXPECT_EQ(PostText(L{}), "");
  EXPECT_EQ(PostText(L{"abc"}), "abc\r");
  EXPECT_EQ(PostText(L{"abc", ""}), "abc\r\r");
  EXPECT_EQ(PostText(L{"abc", "", "def"}), "abc\r\rdef\r");
}

TEST(NoticeRules, PostChecksInOrderWithInclusiveByteLimits) {
  const std::string nine(9, 'a');
  const std::string two_lines = PostText({nine, nine});    // 20 bytes with both CRs
  const std::string hangul_ten = std::string(20, '\xB0');  // ten two-byte characters
  struct Case {
    std::string title;
    std::string text;
    const char* expected;  // null when the post goes
    PostRefusal::Field focus;
  };
  using F = PostRefusal::Field;
  // A title may have 1 to 20 bytes and a text 20 to 1024, carriage returns included: 18 letters
  // make 19 bytes and are refused, 19 make 20 and pass. The title is checked first, so a long
  // title with an empty text reports the title.
  const Case cases[] = {
      {"", two_lines, "There is no title.", F::kTitle},
      {"", "", "There is no title.", F::kTitle},
      {std::string(20, 't'), two_lines, nullptr, F::kTitle},
      {std::string(21, 't'), two_lines, "The title is so long.", F::kTitle},
      {hangul_ten, two_lines, nullptr, F::kTitle},
      {hangul_ten + "\xB0\xA1", two_lines, "The title is so long.", F::kTitle},
      {std::string(21, 't'), "", "The title is so long.", F::kTitle},
      {"t", PostText({std::string(18, 'a')}), "The content of your message is so little.",
       F::kText},
      {"t", PostText({std::string(19, 'a')}), nullptr, F::kText},
      {"t", PostText({std::string(1023, 'a')}), nullptr, F::kText},
      {"t", PostText({std::string(1024, 'a')}), "The content of your message is so much.",
       F::kText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + " / " + std::to_string(c.text.size()));
    const auto refusal = CheckPost(c.title, c.text);
    if (c.expected == nullptr) {
      EXPECT_FALSE(refusal.has_value());
    } else {
      ASSERT_TRUE(refusal.has_value());
      EXPECT_STREQ(refusal->text, c.expected);
      EXPECT_EQ(refusal->focus, c.focus);
    }
  }
  EXPECT_EQ(two_lines.size(), 20u);
}

}  // namespace
}  // namespace vh
