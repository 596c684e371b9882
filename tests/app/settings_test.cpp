#include "app/settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/temp_folder.h"

namespace vh {
namespace {

using ::testing::HasSubstr;

class SettingsTest : public ::testing::Test {
 protected:
  // Neither folder in this path exists when a test begins, so the first start has to make them
  // too.
  std::string Path() const { return temp.Sub("config/varnholt/settings.ini"); }
  Settings Load(std::vector<std::string>* warnings = nullptr) {
    std::vector<std::string> ignored;
    SettingsFile file(Path());
    file.Load(warnings ? *warnings : ignored);
    return file.values();
  }
  testing::TempFolder temp;
};

TEST_F(SettingsTest, TheFirstStartWritesTheDefaultsWithComments) {
  std::vector<std::string> warnings;
  const Settings values = Load(&warnings);
  EXPECT_TRUE(warnings.empty());
  EXPECT_TRUE(values.fullscreen);
  EXPECT_EQ(values.scale, 2);
  EXPECT_EQ(values.scaling, Scaling::kInteger);
  EXPECT_EQ(values.effects_volume, 100);
  EXPECT_EQ(values.music_volume, 70);
  EXPECT_FALSE(values.music);
  EXPECT_TRUE(values.updates);

  const std::string text = temp.ReadFile("config/varnholt/settings.ini");
  for (const char* line :
       {"[varnholt]\n", "\nfullscreen=true\n", "\nscale=2\n", "\nscaling=integer\n",
        "\neffects_volume=100\n", "\nmusic_volume=70\n", "\nmusic=false\n", "\nupdates=true\n"})
    EXPECT_THAT(text, HasSubstr(line));
  // Every key has its comment just above it (or above its group).
  EXPECT_THAT(text, HasSubstr("# How the picture fills"));
  EXPECT_THAT(text, HasSubstr("# Loudness of the sound effects and of the music"));
}

TEST_F(SettingsTest, ThePlayersValuesCommentsAndUnknownKeysSurviveASave) {
  temp.Write(
      "config/varnholt/settings.ini",
      "# mine\n[varnholt]\nfullscreen = false\nscale=3\nscaling=stretch\n"
      "effects_volume=5\nmusic_volume=0\nmusic=on\nupdates=false\nshader=crt  ; a later version's\n"
      "[other]\nkey=kept\n");
  SettingsFile file(Path());
  std::vector<std::string> warnings;
  file.Load(warnings);
  EXPECT_TRUE(warnings.empty());
  EXPECT_FALSE(file.values().fullscreen);
  EXPECT_EQ(file.values().scale, 3);
  EXPECT_EQ(file.values().scaling, Scaling::kStretch);
  EXPECT_EQ(file.values().effects_volume, 5);
  EXPECT_EQ(file.values().music_volume, 0);
  EXPECT_TRUE(file.values().music);
  EXPECT_FALSE(file.values().updates);

  std::string error;
  ASSERT_TRUE(file.SaveFullScreen(true, error)) << error;
  EXPECT_EQ(
      temp.ReadFile("config/varnholt/settings.ini"),
      "# mine\n[varnholt]\nfullscreen=true\nscale=3\nscaling=stretch\n"
      "effects_volume=5\nmusic_volume=0\nmusic=on\nupdates=false\nshader=crt  ; a later version's\n"
      "[other]\nkey=kept\n");
  EXPECT_TRUE(Load().fullscreen);
}

TEST_F(SettingsTest, ValuesThatCannotBeReadKeepTheirDefaultAndAreNamed) {
  // Some values miss by a single step: 9 is past the scale's 8, 101 is past the default volume of
  // 100, and -1 is below the 0 accepted in the test above. The empty music value counts as
  // unreadable too.
  temp.Write("config/varnholt/settings.ini",
             "[varnholt]\nfullscreen=maybe\nscale=9\nscaling=smooth\neffects_volume=101\n"
             "music_volume=-1\nmusic=\n");
  std::vector<std::string> warnings;
  const Settings values = Load(&warnings);
  EXPECT_TRUE(values.fullscreen);
  EXPECT_EQ(values.scale, 2);
  EXPECT_EQ(values.scaling, Scaling::kInteger);
  EXPECT_EQ(values.effects_volume, 100);
  EXPECT_EQ(values.music_volume, 70);
  EXPECT_FALSE(values.music);
  // One warning for each of the six keys; the first three are checked by position, so their order
  // matters.
  ASSERT_EQ(warnings.size(), 6u);
  EXPECT_THAT(warnings[0], HasSubstr("fullscreen=maybe is not true or false"));
  EXPECT_THAT(warnings[1], HasSubstr("scale=9 is not a number 1..8"));
  EXPECT_THAT(warnings[2], HasSubstr("scaling=smooth is not integer, aspect or stretch"));
  // A file the player wrote is never rewritten for its mistakes.
  EXPECT_THAT(temp.ReadFile("config/varnholt/settings.ini"), HasSubstr("scale=9\n"));
}

TEST_F(SettingsTest, AFolderThatCannotBeMadeIsReportedAndTheDefaultsServe) {
  // A plain file takes the name of the folder the path needs, so the defaults cannot be written.
  // They are still returned, with one warning that names the path.
  temp.Write("config", "a file where the folder should be");
  std::vector<std::string> warnings;
  const Settings values = Load(&warnings);
  EXPECT_EQ(values.scale, 2);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], HasSubstr("cannot write " + Path()));
}

}  // namespace
}  // namespace vh
