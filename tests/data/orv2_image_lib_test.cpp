#include "data/orv2_image_lib.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/atz_format.h"
#include "data/atz_writer.h"
#include "data/byte_writer.h"
#include "data/load_report.h"
#include "data/memory_file_source.h"
#include "gfx/pixel_format_guard.h"
#include "platform/fake/recording_dialogs.h"

namespace vh {
namespace {

// A library of two images: 13 x 3 (stored 16 wide) and 4 x 2, with offsets.
TOrv2ImageLib SampleLibrary() {
  TOrv2ImageLib lib;
  auto a = std::make_unique<TOrv2Image>(13, 3, -6, -20);
  // Width() is already the rounded 16, so the padding columns get colours as well and the
  // comparison covers them. Every fifth pixel is 0, which breaks each row into several opaque
  // runs.
  for (int32_t i = 0; i < a->Width() * a->Height(); ++i)
    a->Bits()[i] = static_cast<uint16_t>(i % 5 == 0 ? 0 : RGB555(i % 32, (i * 3) % 32, 7));
  auto b = std::make_unique<TOrv2Image>(4, 2, 3, 4);
  b->Clear(RGB555(31, 0, 31));
  lib.Add(std::move(a));
  lib.Add(std::move(b));
  return lib;
}

void ExpectSameImages(const TOrv2ImageLib& got, const TOrv2ImageLib& want) {
  // Ends just this helper on a mismatch, which protects the loop from asking got for an image it
  // does not have.
  ASSERT_EQ(got.Count(), want.Count());
  for (int32_t n = 0; n < want.Count(); ++n) {
    const TOrv2Image& g = *got.GetImage(n);
    const TOrv2Image& w = *want.GetImage(n);
    EXPECT_EQ(g.Width(), w.Width());
    EXPECT_EQ(g.Height(), w.Height());
    EXPECT_EQ(g.OffsetX, w.OffsetX);
    EXPECT_EQ(g.OffsetY, w.OffsetY);
    for (int32_t i = 0; i < w.Width() * w.Height(); ++i)
      ASSERT_EQ(g.Bits()[i], w.Bits()[i]) << "image " << n << " pixel " << i;
  }
}

TEST(TOrv2ImageLib, Atz1RoundTrip) {
  TOrv2ImageLib want = SampleLibrary();
  // The total is 1188 bytes: 1036 of header, then 20 bytes per image ahead of 96 and 16 bytes of
  // pixels.
  std::vector<uint8_t> file = WriteAtz1(want);
  // Width 13 is stored as 16 pixels per row.
  EXPECT_EQ(file.size(), 1036u + 20 + 16 * 3 * 2 + 20 + 4 * 2 * 2);
  TOrv2ImageLib got;
  got.TransparentColor = 0;
  ASSERT_TRUE(got.LoadFromBytes(file).ok());
  ExpectSameImages(got, want);
  // Loading prepares the opaque runs at once, so the first transparent draw does not have to find
  // them.
  EXPECT_TRUE(got.GetImage(0)->HasSpans());
}

TEST(TOrv2ImageLib, Atz0RoundTripThroughPalette) {
  TOrv2ImageLib want = SampleLibrary();
  auto file = WriteAtz0FromLibrary(want);
  // The conversion to a palette returns an optional, so the result has to be checked before it is
  // used.
  ASSERT_TRUE(file.has_value());
  TOrv2ImageLib got;
  ASSERT_TRUE(got.LoadFromBytes(*file).ok());
  ExpectSameImages(got, want);
}

TEST(TOrv2ImageLib, Atz0PaletteComponentsToFiveBits) {
  AtzPalette palette{};
  // Components of 8 and 16 become 1 and 2, as dividing by eight would give. 5 and 7 become 1 as
  // well, not 0, so a faint component does not vanish.
  palette[1] = {5, 0, 255, 0};
  palette[2] = {8, 7, 16, 0};
  // Black through a non-zero index: transparency follows from the resulting colour 0, not from the
  // palette index.
  palette[3] = {0, 0, 0, 0};
  AtzIndexedImage image{3, 1, 0, 0, {1, 2, 3, 1}};
  std::vector<uint8_t> file = WriteAtz0(palette, std::span(&image, 1));
  TOrv2ImageLib lib;
  ASSERT_TRUE(lib.LoadFromBytes(file).ok());
  const TOrv2Image& got = *lib.GetImage(0);
  EXPECT_EQ(got.Pixel(0, 0), RGB555(1, 0, 31));
  EXPECT_EQ(got.Pixel(1, 0), RGB555(1, 1, 2));
  EXPECT_EQ(got.Pixel(2, 0), 0);  // black is the transparent colour
  EXPECT_EQ(atz::PaletteTo5(7), 1);
  EXPECT_EQ(atz::PaletteTo5(255), 31);
}

TEST(TOrv2ImageLib, MagicIgnoresLetterCase) {
  std::vector<uint8_t> file = WriteAtz1(SampleLibrary());
  // Changes just the three letters. The character after them is part of the check too, as the
  // refused '2' in the bad file test shows.
  file[0] = 'a';
  file[1] = 't';
  file[2] = 'z';
  TOrv2ImageLib lib;
  EXPECT_TRUE(lib.LoadFromBytes(file).ok());
  EXPECT_EQ(lib.Count(), 2);
}

TEST(TOrv2ImageLib, Atz1ConvertsTo565WhenSet) {
  TOrv2ImageLib want = SampleLibrary();
  std::vector<uint8_t> file = WriteAtz1(want);
  // Comes after the file is written and before the load, so 5-5-5 pixels are read while 5-6-5 is
  // set. Image 1 is a single colour, so one pixel is enough to see the conversion.
  PixelFormatGuard guard(false);
  TOrv2ImageLib got;
  ASSERT_TRUE(got.LoadFromBytes(file).ok());
  const TOrv2Image& image = *got.GetImage(1);
  EXPECT_FALSE(image.Is555());
  EXPECT_EQ(image.Pixel(0, 0), RGB565(31, 0, 31));
  // Written back out, the file holds 5-5-5 pixels again.
  EXPECT_EQ(WriteAtz1(got), file);
}

TEST(TOrv2ImageLib, TransparentColourGivenToEveryImage) {
  TOrv2ImageLib lib;
  // Has to be set before loading, because the images receive it as they are loaded.
  lib.TransparentColor = 0x1234;
  ASSERT_TRUE(lib.LoadFromBytes(WriteAtz1(SampleLibrary())).ok());
  EXPECT_EQ(lib.GetImage(1)->TransparentColor(), 0x1234u);
}

TEST(TOrv2ImageLib, BadFilesAreRefusedAndLeaveTheLibraryEmpty) {
  std::vector<uint8_t> good = WriteAtz1(SampleLibrary());
  // Returns a copy of the good file with one number replaced, lowest byte first. Offset 4 is the
  // image count, and 1036 and 1040 are the width and height of the first image.
  auto with_i32 = [&good](size_t at, int32_t v) {
    std::vector<uint8_t> f = good;
    for (int i = 0; i < 4; ++i)
      f[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
    return f;
  };
  std::vector<uint8_t> bad_magic = good;
  bad_magic[3] = '2';
  const std::vector<uint8_t> cases[] = {
      bad_magic,
      with_i32(4, -1),                 // negative count
      with_i32(1036, -13),             // negative width
      with_i32(1036 + 4, -1),          // negative height
      with_i32(1036, 1 << 30),         // absurd width
      with_i32(1036 + 4, 0x7FFFFFFF),  // absurd height
  };
  for (const auto& file : cases) {
    TOrv2ImageLib lib;
    // Gives the library something to lose. Here even a bad magic empties it, whereas the object
    // list keeps its contents in that case.
    lib.Add(std::make_unique<TOrv2Image>(4, 4));
    LoadStatus status = lib.LoadFromBytes(file);
    EXPECT_EQ(status.code, LoadStatus::Code::kBadFormat);
    EXPECT_EQ(status.message, "Not a valid Image Library File");
    EXPECT_EQ(lib.Count(), 0);
  }
}

TEST(TOrv2ImageLib, ShortFileKeepsCompleteImages) {
  std::vector<uint8_t> file = WriteAtz1(SampleLibrary());
  file.resize(file.size() - 1);
  TOrv2ImageLib lib;
  LoadStatus status = lib.LoadFromBytes(file);
  EXPECT_EQ(status.code, LoadStatus::Code::kTruncated);
  EXPECT_EQ(lib.Count(), 1);
  // A count far beyond the records present reads what is there.
  file = WriteAtz1(SampleLibrary());
  file[4] = 0xFF;
  file[5] = 0xFF;
  file[6] = 0xFF;
  file[7] = 0x7F;
  EXPECT_EQ(lib.LoadFromBytes(file).code, LoadStatus::Code::kTruncated);
  EXPECT_EQ(lib.Count(), 2);
  // A first image of the largest sides (2 GB of pixels) that the file does not hold is
  // refused before the image is made.
  file = WriteAtz1(SampleLibrary());
  for (size_t at : {size_t{1036}, size_t{1036 + 4}}) {
    file[at] = 0xFF;
    file[at + 1] = 0x7F;
    file[at + 2] = 0;
    file[at + 3] = 0;
  }
  EXPECT_EQ(lib.LoadFromBytes(file).code, LoadStatus::Code::kTruncated);
  EXPECT_EQ(lib.Count(), 0);
}

TEST(TOrv2ImageLib, LoadFromFileReportsInMessageBoxes) {
  MemoryFileSource files;
  RecordingDialogs dialogs;
  TOrv2ImageLib lib;
  lib.Add(std::make_unique<TOrv2Image>(4, 4));
  // Missing: "<name>이 없습니다." and the library is unchanged.
  EXPECT_EQ(lib.LoadFromFile(files, "Item.Atz", &dialogs).code, LoadStatus::Code::kMissing);
  EXPECT_EQ(lib.Count(), 1);
  // Unlike maps and object lists, a missing image library is reported to the user.
  ASSERT_EQ(dialogs.boxes().size(), 1u);
  EXPECT_EQ(dialogs.boxes()[0].caption, "Varnholt");
  EXPECT_EQ(dialogs.boxes()[0].text, "Item.Atz\xC0\xCC\x20\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9\x2E");

  // Longer than the 1036-byte header, so the file cannot be refused for being short. It is stored
  // in lower case and still found as "Item.Atz".
  files.Put("item.atz", std::vector<uint8_t>(2000, 'x'));
  EXPECT_EQ(lib.LoadFromFile(files, "Item.Atz", &dialogs).code, LoadStatus::Code::kBadFormat);
  ASSERT_EQ(dialogs.boxes().size(), 2u);
  EXPECT_EQ(dialogs.boxes()[1],
            (RecordingDialogs::Box{"Varnholt", "Not a valid Image Library File"}));

  files.Put("item.atz", WriteAtz1(SampleLibrary()));
  EXPECT_TRUE(lib.LoadFromFile(files, "Item.Atz", &dialogs).ok());
  EXPECT_EQ(lib.Count(), 2);
  EXPECT_EQ(dialogs.boxes().size(), 2u);
}

TEST(TOrv2ImageLib, GetImageOutOfRange) {
  TOrv2ImageLib lib = SampleLibrary();
  EXPECT_EQ(lib.GetImage(-1), nullptr);
  EXPECT_EQ(lib.GetImage(lib.Count()), nullptr);
  EXPECT_NE(lib.GetImage(1), nullptr);
  // A null image is refused with -1 and takes up no index, so the next image added gets 2.
  EXPECT_EQ(lib.Add(nullptr), -1);
  EXPECT_EQ(lib.Add(std::make_unique<TOrv2Image>(1, 1)), 2);
  lib.Clear();
  EXPECT_EQ(lib.Count(), 0);
}

}  // namespace
}  // namespace vh
