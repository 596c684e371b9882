/*
 * Checks how help text is cut into lines and how those lines are read through a file source, with
 * and without the file present.
 */
#include "ui/panels/help_text.h"

#include "data/memory_file_source.h"

#include <gtest/gtest.h>

namespace vh {
namespace {

TEST(HelpText, SplitsLinesAtLfAndDropsTheCrBeforeIt) {
  using L = std::vector<std::string>;
  EXPECT_EQ(SplitTextLines(""), L{});
  EXPECT_EQ(SplitTextLines("one"), L{"one"});
  EXPECT_EQ(SplitTextLines("one\r\ntwo\r\n"), (L{"one", "two"}));
  EXPECT_EQ(SplitTextLines("one\n\ntwo"), (L{"one", "", "two"}));
  // Bytes above 0x7F must come through unchanged.
  EXPECT_EQ(SplitTextLines("\xC7\xD1\xB1\xDB\r\n"), L{"\xC7\xD1\xB1\xDB"});
}

TEST(HelpText, MissingFileGivesOneLineNamingIt) {
  MemoryFileSource files;
  const auto lines = ReadHelpLines(files);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Help.txt"), std::string::npos);

  const std::string text = "Keys:\r\nF1 help\r\n";
  // The case differs from the name checked above, yet the file must be found.
  files.Put("HELP.TXT", std::vector<uint8_t>(text.begin(), text.end()));
  EXPECT_EQ(ReadHelpLines(files), (std::vector<std::string>{"Keys:", "F1 help"}));
}

}  // namespace
}  // namespace vh
