/*
 * Runs DataFolder against a real folder tree on disk and checks how it maps names with either
 * slash and any letter case to the files actually there, and how it lists, reads and writes them.
 * The fixture builds the tree anew for each test, with mixed-case names and one file beside the
 * data folder. Lookups take an origin: names from the server are refused when their form could
 * lead out of the folder, while the client's are resolved from the root.
 */
#include "platform/data_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/temp_folder.h"

namespace vh {
namespace {

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test works on an empty path.
    ASSERT_FALSE(temp_.path().empty());
    temp_.Write("data/Map/Town.map", "town");
    temp_.Write("data/sprite/e005.Atz", "sprite");
    temp_.Write("data/sprite/Z001.ATZ", "z");
    temp_.Write("data/sprite/notes.txt", "x");
    temp_.Write("data/Item.Atz", "item");
    temp_.Write("secret.txt", "outside");
    // A folder with a matching extension, which List must leave out.
    std::filesystem::create_directories(temp_.Sub("data/sprite/sub.atz"));
  }
  std::string Data(const std::string& relative) const { return temp_.Sub("data/" + relative); }

  testing::TempFolder temp_;
  // Needs temp_ to be declared first. SetUp fills the tree only after this is built, so names have
  // to be looked up at call time.
  DataFolder folder_{temp_.Sub("data")};
};

TEST_F(DataFolderTest, ResolvesNamesInWindowsFormIgnoringCase) {
  struct Case {
    const char* name;
    const char* expected;  // relative to the data folder, nullptr when refused or missing
  };
  const Case cases[] = {
      {"map\\Town.map", "Map/Town.map"},
      {"MAP\\TOWN.MAP", "Map/Town.map"},
      {"map/town.map", "Map/Town.map"},
      {"Sprite\\E005.atz", "sprite/e005.Atz"},
      {"item.atz", "Item.Atz"},
      {"map\\\\Town.map", "Map/Town.map"},
      {"map\\", "Map"},
      {"map\\Town.map\\", "Map/Town.map"},
      {".\\map\\Town.map", "Map/Town.map"},
      {"map\\Missing.map", nullptr},
      {"Item.Atz\\x", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ordinary names must give the same answer for both origins.
    for (auto origin : {DataFolder::Origin::kClient, DataFolder::Origin::kServer}) {
      const std::optional<std::string> path = folder_.Resolve(c.name, origin);
      if (c.expected == nullptr) {
        EXPECT_FALSE(path.has_value());
      } else {
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(*path, Data(c.expected));
      }
    }
  }
}

TEST_F(DataFolderTest, ServerNamesAreConfinedToTheFolder) {
  // Refused are an empty name, a leading separator, a colon anywhere and any ".." step, even in
  // "map/..", which would end inside the folder.
  const char* refused[] = {
      "",
      "\\",
      "/",
      "..\\secret.txt",
      "../secret.txt",
      "map\\..\\..\\secret.txt",
      "/etc/passwd",
      "\\etc\\passwd",
      "C:\\x",
      "c:x",
      "map\\a:b",
      "..",
      "map/..",
      "\\\\server\\share\\x",
  };
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(DataFolder::Confined(name));
    EXPECT_FALSE(folder_.Resolve(name, DataFolder::Origin::kServer).has_value());
    EXPECT_FALSE(folder_.PathForWrite(name, DataFolder::Origin::kServer).has_value());
    EXPECT_FALSE(folder_.ReadWhole(name, DataFolder::Origin::kServer).has_value());
    EXPECT_EQ(folder_.FileSize(name, DataFolder::Origin::kServer), -1);
  }
  // The length 5 keeps the zero byte and the x in the view; a plain literal would end at "map", a
  // different case.
  EXPECT_FALSE(DataFolder::Confined(std::string_view("map\0x", 5)));
  // Names that only look odd are fine.
  for (const char* name : {"map\\Town.map", "...\\x", "map\\..x", "x..", "a b\\c"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(DataFolder::Confined(name));
  }
}

TEST_F(DataFolderTest, AbsoluteLookingClientNamesStayInsideTheRoot) {
  // Only the server's names are refused; the client's own are still resolved from the root.
  temp_.Write("data/etc/passwd", "not the real one");
  EXPECT_EQ(folder_.Resolve("/etc/passwd"), Data("etc/passwd"));
}

TEST_F(DataFolderTest, SizesAndWholeReads) {
  EXPECT_EQ(folder_.FileSize("MAP\\town.MAP"), 4);
  // A folder exists but has no size, so -1 does not mean that nothing is there.
  EXPECT_EQ(folder_.FileSize("map"), -1);
  EXPECT_EQ(folder_.FileSize("nothing"), -1);
  EXPECT_TRUE(folder_.Exists("map"));
  EXPECT_FALSE(folder_.Exists("nothing"));
  const auto bytes = folder_.ReadWhole("ITEM.ATZ");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "item");
  EXPECT_FALSE(folder_.ReadWhole("map").has_value());
  temp_.Write("data/empty.bin", "");
  ASSERT_TRUE(folder_.ReadWhole("Empty.bin").has_value());
  // An empty file gives an empty vector, not an empty optional, which stands for a failed read.
  EXPECT_TRUE(folder_.ReadWhole("Empty.bin")->empty());
}

TEST_F(DataFolderTest, ReadLinesTakesEveryLineEnd) {
  struct Case {
    const char* bytes;
    std::vector<std::string> lines;
  };
  // A line end closes a line and does not open another, so "" has no lines and "\r\n" has one
  // empty line. A lone \r stays in the text.
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"", {}},
      {"\r\n", {""}},
      {"only", {"only"}},
      {"x\ry\r\n", {"x\ry"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    temp_.Write("data/lines.txt", c.bytes);
    const auto lines = folder_.ReadLines("LINES.TXT");
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, c.lines);
  }
  EXPECT_FALSE(folder_.ReadLines("missing.txt").has_value());
}

TEST_F(DataFolderTest, WriteLinesReplacesTheFileWithCrLfLines) {
  ASSERT_TRUE(folder_.WriteLines("ChatList.txt", {"one", "", "three"}));
  EXPECT_EQ(temp_.ReadFile("data/ChatList.txt"), "one\r\n\r\nthree\r\n");
  // An existing file is found whatever the case and replaced, not duplicated.
  ASSERT_TRUE(folder_.WriteLines("CHATLIST.TXT", {"new"}));
  EXPECT_EQ(temp_.ReadFile("data/ChatList.txt"), "new\r\n");
  // Relies on a case-sensitive file system; elsewhere this name would find ChatList.txt.
  EXPECT_FALSE(std::filesystem::exists(temp_.Sub("data/CHATLIST.TXT")));
  EXPECT_EQ(folder_.ReadLines("chatlist.txt"), std::vector<std::string>{"new"});
  // Nothing is left behind beside it.
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(temp_.Sub("data"))) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 4);  // Map, sprite, Item.Atz and ChatList.txt
}

TEST_F(DataFolderTest, PathForWriteMatchesExistingFoldersAndKeepsNewNames) {
  // Parts that exist take their spelling from disk, the rest keeps the caller's: MAP becomes Map,
  // New.map stays.
  EXPECT_EQ(folder_.PathForWrite("MAP\\New.map"), Data("Map/New.map"));
  EXPECT_EQ(folder_.PathForWrite("map\\town.MAP"), Data("Map/Town.map"));
  EXPECT_EQ(folder_.PathForWrite("NewDir\\File.txt"), Data("NewDir/File.txt"));
  EXPECT_FALSE(folder_.WriteLines("NewDir\\File.txt", {"x"}));  // folders are not created
  EXPECT_FALSE(folder_.WriteLines("map", {"x"}));               // not over a folder
}

TEST_F(DataFolderTest, ListsFilesByExtensionIgnoringCase) {
  // Capitals sort before small letters, so Z001.ATZ comes ahead of e005.Atz.
  EXPECT_EQ(folder_.List("SPRITE", ".atz"), (std::vector<std::string>{"Z001.ATZ", "e005.Atz"}));
  EXPECT_EQ(folder_.List("sprite", ".TXT"), std::vector<std::string>{"notes.txt"});
  EXPECT_TRUE(folder_.List("nothing", ".atz").empty());
  // An empty name lists the root itself, without descending into sprite.
  EXPECT_EQ(folder_.List("", ".atz"), std::vector<std::string>{"Item.Atz"});
}

}  // namespace
}  // namespace vh
