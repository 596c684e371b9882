/*
 * Checks how the per-user base folders, the pictures folder and the game's data folder are worked
 * out. The environment is handed in as a lookup function built from a map, so the results do not
 * depend on the variables of the machine running the tests. Files that matter to a lookup are
 * written to a temporary folder, and the map's variables point there.
 */
#include "platform/user_folders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/data_location.h"
#include "platform/temp_folder.h"

namespace vh {
namespace {

// The lambda captures the map by value, so the returned Environment stays valid after the argument
// is gone. A name not in the map gives nullopt, which differs from a variable set to an empty
// text.
Environment Env(std::map<std::string, std::string> values) {
  return [values](const std::string& name) -> std::optional<std::string> {
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

TEST(UserFoldersTest, BaseFoldersFollowTheEnvironmentOrTheirDefaults) {
  const Environment bare = Env({{"HOME", "/home/p"}});
  EXPECT_EQ(ConfigHome(bare), "/home/p/.config");
  EXPECT_EQ(DataHome(bare), "/home/p/.local/share");
  EXPECT_EQ(DataDirs(bare), (std::vector<std::string>{"/usr/local/share", "/usr/share"}));
  EXPECT_EQ(PicturesFolder(bare), "/home/p/Pictures");

  // The last value splits at its colons into four entries: "/a", an empty one, "relative" and
  // "/b".
  const Environment set = Env({{"HOME", "/home/p"},
                               {"XDG_CONFIG_HOME", "/cfg"},
                               {"XDG_DATA_HOME", "/data"},
                               {"XDG_DATA_DIRS", "/a::relative:/b"}});
  EXPECT_EQ(ConfigHome(set), "/cfg");
  EXPECT_EQ(DataHome(set), "/data");
  // Empty and relative entries do not count.
  EXPECT_EQ(DataDirs(set), (std::vector<std::string>{"/a", "/b"}));

  // Without HOME there is no default.
  EXPECT_EQ(ConfigHome(Env({})), "");
  EXPECT_EQ(PicturesFolder(Env({})), "");
  // A relative value is no value.
  EXPECT_EQ(ConfigHome(Env({{"HOME", "/h"}, {"XDG_CONFIG_HOME", "cfg"}})), "/h/.config");
}

TEST(UserFoldersTest, PicturesComeFromUserDirsThenTheEnvironment) {
  testing::TempFolder temp;
  // Rewrites user-dirs.dirs on each call, so an expectation sees only the text it passes.
  // XDG_PICTURES_DIR is also set in the environment, which makes "/env/pics" the sign that the
  // file gave no usable value.
  const auto env = [&](const std::string& dirs) {
    temp.Write("user-dirs.dirs", dirs);
    return Env(
        {{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", temp.path()}, {"XDG_PICTURES_DIR", "/env/pics"}});
  };
  // The comment line is skipped and $HOME is replaced by the HOME of the environment.
  EXPECT_EQ(PicturesFolder(env("# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n")),
            "/home/p/Bilder");
  EXPECT_EQ(PicturesFolder(env("XDG_PICTURES_DIR=\"/srv/shots\"\n")), "/srv/shots");
  // Neither "$HOME/..." nor absolute: the file's line is ignored.
  EXPECT_EQ(PicturesFolder(env("XDG_PICTURES_DIR=\"Pictures\"\n")), "/env/pics");
  EXPECT_EQ(PicturesFolder(env("XDG_MUSIC_DIR=\"$HOME/Music\"\n")), "/env/pics");
}

// The order is the given path, VARNHOLT_DATA, the data home, the shared folders from first to
// last, and finally the current folder.
TEST(DataLocationTest, TheDataFolderIsLookedForInOrder) {
  testing::TempFolder temp;
  temp.Write("home/varnholt/readme.txt", "not a game file");
  temp.Write("shared1/varnholt/Han.Fnt", "x");
  temp.Write("shared2/varnholt/ect.atz", "x");
  // Nothing is written under shared0, so the search has to pass over it. Both shared1 and shared2
  // hold a game file, so their order decides.
  const std::string dirs =
      temp.Sub("shared0") + ":" + temp.Sub("shared1") + ":" + temp.Sub("shared2");
  const Environment env = Env({{"XDG_DATA_HOME", temp.Sub("home")}, {"XDG_DATA_DIRS", dirs}});

  // An explicit path is returned as it stands, although the test puts nothing there.
  EXPECT_EQ(FindDataFolder(std::string("/given"), env).path, "/given");
  EXPECT_EQ(FindDataFolder(std::string("/given"), env).found_by, "--data");
  const Environment named = Env({{"VARNHOLT_DATA", "/named"}, {"XDG_DATA_DIRS", dirs}});
  // VARNHOLT_DATA wins even though shared1 would also match.
  EXPECT_EQ(FindDataFolder(std::nullopt, named).path, "/named");
  // The data home holds no game file: the first shared folder that does is taken.
  const DataLocation shared = FindDataFolder(std::nullopt, env);
  EXPECT_EQ(shared.path, temp.Sub("shared1/varnholt"));
  EXPECT_EQ(shared.found_by, "$XDG_DATA_DIRS");
  // One game file is enough to make the data home count, and it then comes before shared1.
  temp.Write("home/varnholt/qdtil.til", "x");
  EXPECT_EQ(FindDataFolder(std::nullopt, env).path, temp.Sub("home/varnholt"));
  EXPECT_EQ(FindDataFolder(std::nullopt, Env({{"XDG_DATA_DIRS", temp.Sub("shared0")}})).path, ".");
}

}  // namespace
}  // namespace vh
