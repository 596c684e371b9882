/*
 * Checks how a list of arguments becomes a CommandLine and how that is then laid over stored
 * Settings. The tests pass the arguments straight to ParseCommandLine, with no program name in
 * front, and read back the fields or the error text. An option left off the line has to stay
 * distinct from one that was given, because WithCommandLine replaces just the settings the player
 * named.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vh {
namespace {

TEST(CommandLineTest, OptionsInBothSpellingsAndOneServer) {
  const CommandLine line =
      ParseCommandLine({"--data=/games/v", "-w", "--scale", "3", "--scaling=stretch",
                        "10.0.0.1,2500", "--trace", "-v"});
  ASSERT_EQ(line.error, "");
  EXPECT_EQ(line.data_dir, "/games/v");
  EXPECT_EQ(line.fullscreen, false);
  EXPECT_EQ(line.scale, 3);
  EXPECT_EQ(line.scaling, Scaling::kStretch);
  EXPECT_EQ(line.server, "10.0.0.1,2500");
  EXPECT_TRUE(line.trace);
  EXPECT_TRUE(line.verbose);

  // The long and the short spelling write the same field, so /e replaces /d. A scale that was not
  // given stays nullopt, while a missing server is an empty string.
  const CommandLine spaced = ParseCommandLine({"--data", "/d", "--fullscreen", "-d", "/e"});
  EXPECT_EQ(spaced.data_dir, "/e");  // the last one counts
  EXPECT_EQ(spaced.fullscreen, true);
  EXPECT_EQ(spaced.scale, std::nullopt);
  EXPECT_EQ(spaced.server, "");

  // After "--" everything is a parameter, even what looks like an option.
  const CommandLine ended = ParseCommandLine({"--", "--window"});
  EXPECT_EQ(ended.error, "");
  EXPECT_EQ(ended.server, "--window");
  EXPECT_EQ(ended.fullscreen, std::nullopt);
}

TEST(CommandLineTest, WrongLinesAreRefusedWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"-x"}, "unknown option -x"},
      {{"--data"}, "--data needs a value"},
      {{"--scale=0"}, "--scale takes a whole number from 1 to 8, not '0'"},
      {{"--scale", "2x"}, "--scale takes a whole number from 1 to 8, not '2x'"},
      {{"--scaling=smooth"}, "--scaling takes integer, aspect or stretch, not 'smooth'"},
      {{"a,1", "b,2"}, "unexpected argument 'b,2' (only one server address is taken)"},
  };
  // EXPECT_EQ carries on after a failure, so the trace is what tells which row went wrong.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
  }
  // Parsing starts afresh every time (getopt keeps its place in globals).
  EXPECT_EQ(ParseCommandLine({"--window"}).error, "");
}

TEST(CommandLineTest, TheCommandLineWinsOverTheSettings) {
  Settings file;
  file.fullscreen = true;
  file.scale = 4;
  file.scaling = Scaling::kAspect;
  // No option below touches the music volume, so 12 must come out of the merge as it went in.
  file.music_volume = 12;

  const Settings untouched = WithCommandLine(file, ParseCommandLine({}));
  EXPECT_TRUE(untouched.fullscreen);
  EXPECT_EQ(untouched.scale, 4);
  EXPECT_EQ(untouched.scaling, Scaling::kAspect);

  // All three options differ from the file's values (true, 4, aspect), so a merge that ignored one
  // would show.
  const Settings chosen =
      WithCommandLine(file, ParseCommandLine({"--window", "--scale=1", "--scaling=integer"}));
  EXPECT_FALSE(chosen.fullscreen);
  EXPECT_EQ(chosen.scale, 1);
  EXPECT_EQ(chosen.scaling, Scaling::kInteger);
  EXPECT_EQ(chosen.music_volume, 12);
}

}  // namespace
}  // namespace vh
