#include "data/object_data_list.h"

#include <gtest/gtest.h>

#include "data/memory_file_source.h"
#include "platform/fake/recording_dialogs.h"

namespace vh {
namespace {

// The tree is index 0 and the house index 1; the name tests and file offsets rely on that. Pixels
// where x + y divides by three are zero, so the tree's image has transparent gaps.
TObjectDataList SampleObjects() {
  TObjectDataList objects;
  auto tree = NewObjectData("Tree", 2, 3, 30, 5, -10, -60);  // width not a multiple of 4
  for (int32_t y = 0; y < 5; ++y)
    for (int32_t x = 0; x < 30; ++x)
      tree->Image->SetPixel(x, y, static_cast<uint16_t>((x + y) % 3 == 0 ? 0 : 100 * y + x));
  // The value 5 shows that any non-zero mask byte counts as set and that the byte itself must
  // survive a round trip.
  tree->Mask = {0, 0, 0, 0, 5, 0};                                     // only the bottom-left byte
  auto house = NewObjectData("ABCDEFGHIJKLMNOP", 3, 2, 64, 48, 0, 0);  // name fills 16 bytes
  house->Mask.assign(6, 1);
  objects.Add(std::move(tree));
  objects.Add(std::move(house));
  return objects;
}

TEST(TObjectDataList, RoundTrip) {
  TObjectDataList want = SampleObjects();
  std::vector<uint8_t> file = WriteObjectLibrary(want);
  // A 12-byte header, then for each object 40 bytes, its pixels and its mask: 346 for the tree and
  // 6190 for the house, 6548 in total. The tree's rows take 30 pixels in the file, not the 32 they
  // have in memory.
  EXPECT_EQ(file.size(), 12u + (40 + 30 * 5 * 2 + 6) + (40 + 64 * 48 * 2 + 6));
  TObjectDataList got;
  ASSERT_TRUE(got.LoadFromBytes(file).ok());
  ASSERT_EQ(got.Count(), 2);
  for (int32_t n = 0; n < 2; ++n) {
    const TObjectData& g = *got.GetObject(n);
    const TObjectData& w = *want.GetObject(n);
    EXPECT_EQ(g.Name, w.Name);
    EXPECT_EQ(g.Mask, w.Mask);
    EXPECT_EQ(g.MaskWidth, w.MaskWidth);
    EXPECT_EQ(g.MaskHeight, w.MaskHeight);
    EXPECT_EQ(g.Image->OffsetX, w.ImageOffsetX);
    EXPECT_EQ(g.Image->OffsetY, w.ImageOffsetY);
    // Runs over the 30 columns named in the record, since the two added by rounding are not in the
    // file.
    for (int32_t y = 0; y < w.ImageHeight; ++y)
      for (int32_t x = 0; x < w.ImageWidth; ++x)
        ASSERT_EQ(g.Image->Pixel(x, y), w.Image->Pixel(x, y)) << n << " at " << x << "," << y;
  }
  EXPECT_EQ(got.GetObject(0)->Image->Width(), 32);
}

TEST(TObjectDataList, IndexOfName) {
  TObjectDataList objects = SampleObjects();
  EXPECT_EQ(objects.IndexOfName("tree"), 0);
  EXPECT_EQ(objects.IndexOfName("TREE"), 0);
  // A name has to match in full: neither a shorter nor a longer one finds the tree.
  EXPECT_EQ(objects.IndexOfName("Tre"), -1);
  EXPECT_EQ(objects.IndexOfName("Trees"), -1);
  EXPECT_EQ(objects.IndexOfName("abcdefghijklmnop"), 1);
  EXPECT_EQ(objects.IndexOfName("abcdefghijklmnopQRS"), 1);  // only 16 characters count
  EXPECT_EQ(objects.IndexOfName(""), -1);
  EXPECT_EQ(objects.GetObject(2), nullptr);
  EXPECT_EQ(objects.GetObject(-1), nullptr);
}

TEST(TObjectDataList, MaskCoversOnlySetBytes) {
  TObjectDataList objects = SampleObjects();
  const TObjectData& tree = *objects.GetObject(0);
  // The arguments are row from the top, then column. The set byte is 2 * 2 + 0 = 4, which is row
  // 2, column 0; row 3 lies below the mask.
  EXPECT_TRUE(tree.Covers(2, 0));
  EXPECT_FALSE(tree.Covers(2, 1));
  EXPECT_FALSE(tree.Covers(0, 0));
  EXPECT_FALSE(tree.Covers(3, 0));  // outside the mask
}

TEST(TObjectDataList, BadFilesAndShortFiles) {
  const std::vector<uint8_t> good = WriteObjectLibrary(SampleObjects());
  auto patched = [&good](size_t at, int32_t v) {
    std::vector<uint8_t> f = good;
    for (int i = 0; i < 4; ++i)
      f[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
    return f;
  };
  // Sides each within the limit whose pixels (2 GB) the file does not hold: refused before the
  // image is made.
  std::vector<uint8_t> huge = patched(12 + 24, 32767);
  huge[12 + 28] = 0xFF;
  huge[12 + 29] = 0x7F;
  std::vector<uint8_t> bad_magic = good;
  bad_magic[5] = 'X';
  struct Case {
    std::vector<uint8_t> file;
    LoadStatus::Code code;
    int32_t left;
  };
  const Case cases[] = {
      {bad_magic, LoadStatus::Code::kBadFormat, 1},
      {patched(8, -2), LoadStatus::Code::kBadFormat, 1},
      {patched(12 + 16, -1), LoadStatus::Code::kBadFormat, 0},       // mask width
      {patched(12 + 28, 1 << 20), LoadStatus::Code::kBadFormat, 0},  // image height
      {patched(8, 3), LoadStatus::Code::kTruncated, 2},              // one record missing
      {huge, LoadStatus::Code::kTruncated, 0},
      {std::vector<uint8_t>(good.begin(), good.end() - 1), LoadStatus::Code::kTruncated, 1},
  };
  for (const Case& c : cases) {
    TObjectDataList objects;
    objects.Add(NewObjectData("old", 1, 1, 4, 4, 0, 0));
    LoadStatus status = objects.LoadFromBytes(c.file);
    EXPECT_EQ(status.code, c.code);
    if (c.code == LoadStatus::Code::kBadFormat) {
      EXPECT_EQ(status.message, "Not a valid Object Library File");
    }
    EXPECT_EQ(objects.Count(), c.left);
  }
}

TEST(TObjectDataList, LoadFromFile) {
  MemoryFileSource files;
  RecordingDialogs dialogs;
  TObjectDataList objects;
  // A missing file returns a status but raises no box, so the caller can treat it as normal.
  EXPECT_EQ(objects.LoadFromFile(files, "qdobj.obj", &dialogs).code, LoadStatus::Code::kMissing);
  EXPECT_TRUE(dialogs.boxes().empty());
  files.Put("QdObj.Obj", WriteObjectLibrary(SampleObjects()));
  EXPECT_TRUE(objects.LoadFromFile(files, "qdobj.obj", &dialogs).ok());
  EXPECT_EQ(objects.Count(), 2);
  // A valid header that announces one object with no record after it. It is therefore short, not
  // malformed, and gives the read error text.
  files.Put("QdObj.Obj", {'A', 'T', 'Z', 'O', 'B', 'J', '1', 0, 1, 0, 0, 0});
  EXPECT_EQ(objects.LoadFromFile(files, "qdobj.obj", &dialogs).code, LoadStatus::Code::kTruncated);
  ASSERT_EQ(dialogs.boxes().size(), 1u);
  EXPECT_EQ(dialogs.boxes()[0].caption, "Varnholt");
  EXPECT_EQ(dialogs.boxes()[0].text, LoadStatus::kReadErrorText);
}

}  // namespace
}  // namespace vh
