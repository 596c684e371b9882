/*
 * Checks how three 5-bit channels are packed into and split from 16-bit pixels in both layouts,
 * and how a small file picks the layout. The chosen layout outlives a single test, so the tests
 * that load it hold a PixelFormatGuard.
 */
#include "data/pixel_format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/file_source.h"
#include "data/memory_file_source.h"
#include "pixel_format_guard.h"

namespace vh {
namespace {

TEST(PixelFormat, PackAndSplit) {
  EXPECT_EQ(RGB555(31, 0, 0), 0x7C00);
  EXPECT_EQ(RGB555(1, 1, 1), 0x0421);
  EXPECT_EQ(RGB555(21, 21, 21), 0x56B5);
  // Bit 15 is set here but belongs to no channel, so it is dropped.
  EXPECT_EQ(SplitRGB555(0xFFFF), (Rgb5{31, 31, 31}));
  // Green is shifted by 6, so bit 5 stays clear: 0xF800 + 0x07C0 + 0x001F = 0xFFDF.
  EXPECT_EQ(RGB565(31, 31, 31), 0xFFDF);
  // 5-6-5 reads green from bits 6..10 and ignores bit 5.
  EXPECT_EQ(SplitRGB565(0x0020), (Rgb5{0, 0, 0}));
  EXPECT_EQ(SplitRGB565(RGB565(3, 17, 9)), (Rgb5{3, 17, 9}));
}

TEST(PixelFormat, BitmaskFileChoosesLayout) {
  PixelFormatGuard guard;
  MemoryFileSource files;
  LoadPixelFormat(files);  // no file: default stays
  EXPECT_TRUE(PixelFormatIs555());
  files.Put("BitMask.dat", {0});
  LoadPixelFormat(files);
  EXPECT_FALSE(PixelFormatIs555());
  // A nonzero first byte selects 5-5-5; the zero after it has no effect.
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
