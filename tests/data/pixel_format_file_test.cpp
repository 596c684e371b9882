#include "data/pixel_format_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/file_source.h"
#include "data/memory_file_source.h"
#include "gfx/pixel_format_guard.h"

namespace vh {
namespace {

TEST(PixelFormat, BitmaskFileChoosesLayout) {
  PixelFormatGuard guard;
  MemoryFileSource files;
  LoadPixelFormat(files);  // no file: default stays
  EXPECT_TRUE(PixelFormatIs555());
  files.Put("BitMask.dat", {0});
  LoadPixelFormat(files);
  EXPECT_FALSE(PixelFormatIs555());
  files.Put("bitmask.dat", {7, 0});
  LoadPixelFormat(files);
  EXPECT_TRUE(PixelFormatIs555());
  files.Put("bitmask.dat", {});
  LoadPixelFormat(files);  // empty file: nothing changes
  EXPECT_TRUE(PixelFormatIs555());
}

TEST(PixelFormat, ReadFromTheDataFolder) {
  PixelFormatGuard guard;
  const char* build = std::getenv("VH_BINARY_DIR");
  std::filesystem::path root = std::filesystem::path(build ? build : ".") / "data_test_folder";
  std::filesystem::create_directories(root);
  std::ofstream(root / "BITMASK.DAT", std::ios::binary).put('\0');
  DataFolder folder(root.string());
  LoadPixelFormat(DataFolderSource(folder, DataFolder::Origin::kClient));
  EXPECT_FALSE(PixelFormatIs555());
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace vh
