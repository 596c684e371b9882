#include "scene/char_imager.h"

#include <gtest/gtest.h>

#include "data/memory_file_source.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/recording_dialogs.h"
#include "protocol/appearance.h"
#include "world/world_fixture.h"

namespace vh {
namespace {

using test::LibraryFile;

TAppearance Kind(uint8_t kind, uint8_t number) {
  TAppearance look;
  look.SpriteKind = kind;
  look.SpriteNumber = number;
  return look;
}

// Leaves the sprite kind at its default, so the file name is made from the parts. Changing the
// first part gives another file and so another cache entry.
TAppearance Body(uint8_t first) {
  TAppearance look;
  look.Parts = {first, 2, 0, 14, 5, 6, 7, 8};
  return look;
}

TEST(SpriteFileNameTest, EveryKind) {
  // The parts are written one after another: 1, 2, 0, 14, 5, 6, 7, 8 become 120145678.
  EXPECT_EQ(SpriteFileName(Body(1)), "sprite\\120145678.Atz");
  EXPECT_EQ(SpriteFileName(Kind(1, 7)), "sprite\\m007.Atz");
  EXPECT_EQ(SpriteFileName(Kind(4, 42)), "sprite\\e042.Atz");
  EXPECT_EQ(SpriteFileName(Kind(10, 5)), "sprite\\n005.Atz");
  EXPECT_EQ(SpriteFileName(Kind(11, 255)), "sprite\\o255.Atz");
  // A kind without a file pattern gives an empty name, which AcquireBody must be able to handle.
  EXPECT_EQ(SpriteFileName(Kind(2, 5)), "");
  EXPECT_EQ(EffectFileName(3), "sprite\\e003.atz");
}

struct ImagerFixture : ::testing::Test {
  ImagerFixture() {
    files.Put("sprite\\E003.ATZ", LibraryFile(3));
    files.Put("sprite\\n005.atz", LibraryFile(5));
    files.Put("sprite\\none.atz", LibraryFile(1));
    files.Put("sprite\\m007.atz", LibraryFile(7));
    files.Put("sprite\\120145678.atz", LibraryFile(9));
    files.Put("Item.Atz", LibraryFile(4));
    // The list of names decides what is preloaded, separately from the files that exist. Its mixed
    // case checks that names are matched without regard to case.
    names = {"E003.ATZ", "m007.atz", "n005.atz", "120145678.atz", "none.atz"};
  }
  // The imager is built on request, so a test can change the names first.
  TCharImager Make() { return TCharImager(files, names, clock, &dialogs); }

  MemoryFileSource files;
  std::vector<std::string> names;
  FakeClock clock{1000};
  RecordingDialogs dialogs;
};

TEST_F(ImagerFixture, PreloadsOnlyEGNOSpritesUnderLowerCaseNames) {
  TCharImager imager = Make();
  // Of the five names, m007 and 120145678 are passed over. Indexes count only the loaded ones,
  // which puts none.atz at 2.
  ASSERT_EQ(imager.PreloadedCount(), 3u);
  EXPECT_EQ(imager.PreloadedName(0), "sprite\\e003.atz");
  EXPECT_EQ(imager.PreloadedName(1), "sprite\\n005.atz");
  EXPECT_EQ(imager.NoneIndex(), 2);
  // "magic.Atz" is missing: its message, and an empty library.
  ASSERT_EQ(dialogs.boxes().size(), 1u);
  EXPECT_NE(dialogs.boxes()[0].text.find("magic.Atz"), std::string::npos);
  EXPECT_EQ(imager.SpellIcon(0), nullptr);
}

TEST_F(ImagerFixture, LookupsFallBackToTheNoneLibrary) {
  TCharImager imager = Make();
  EXPECT_EQ(imager.PreloadedLibrary(Kind(10, 5))->Count(), 5);  // ".Atz" finds ".atz"
  EXPECT_EQ(imager.EffectLibrary(3)->Count(), 3);
  EXPECT_EQ(imager.PreloadedLibrary(Kind(1, 7))->Count(), 1);  // m sprites are not preloaded
  EXPECT_EQ(imager.PreloadedLibrary(Kind(9, 1))->Count(), 1);
  EXPECT_EQ(imager.EffectLibrary(99)->Count(), 1);
  TAppearance spell;
  // Parts 1 to 3 are effect numbers. 98 has no file and gets the fallback, and the repeated 3
  // returns the same library.
  spell.Parts[1] = 3;
  spell.Parts[2] = 98;
  spell.Parts[3] = 3;
  const auto libraries = imager.SpellLibraries(spell);
  EXPECT_EQ(libraries[0]->Count(), 3);
  EXPECT_EQ(libraries[1]->Count(), 1);
  EXPECT_EQ(libraries[2], libraries[0]);
}

TEST_F(ImagerFixture, WithoutNoneTheFirstPreloadedIsTheFallbackAndWithNothingNull) {
  // none.atz is still in the file source but not in the list, so index 0, the first name here,
  // serves as the fallback.
  names = {"n005.atz", "E003.ATZ"};
  TCharImager imager = Make();
  EXPECT_EQ(imager.NoneIndex(), 0);
  EXPECT_EQ(imager.EffectLibrary(1)->Count(), 5);
  names.clear();
  TCharImager empty = Make();
  // With nothing preloaded there is no fallback either, so callers can get null.
  EXPECT_EQ(empty.EffectLibrary(3), nullptr);
  EXPECT_EQ(empty.PreloadedLibrary(Kind(10, 5)), nullptr);
}

TEST_F(ImagerFixture, ItemImagesFallBackToImageZero) {
  TCharImager imager = Make();
  // The item file has images 0 to 3, which makes 4 the first number out of range.
  EXPECT_EQ(imager.ItemImage(3), imager.ItemLibrary().GetImage(3));
  EXPECT_EQ(imager.ItemImage(4), imager.ItemLibrary().GetImage(0));
  EXPECT_EQ(imager.ItemImage(0xFFFF), imager.ItemLibrary().GetImage(0));
}

TEST_F(ImagerFixture, BodiesAreSharedAndMissingFilesGiveTheirOwnPlaceholder) {
  TCharImager imager = Make();
  TOrv2ImageLib* a = imager.AcquireBody(1, Body(1));
  TOrv2ImageLib* b = imager.AcquireBody(2, Body(1));
  // The cache goes by file name, so two objects with the same look share one library.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->Count(), 9);
  EXPECT_EQ(imager.AcquireBody(3, Kind(1, 7))->Count(), 7);  // m sprite through the cache
  TOrv2ImageLib* missing = imager.AcquireBody(4, Body(9));
  TOrv2ImageLib* odd = imager.AcquireBody(5, Kind(3, 0));  // empty file name
  EXPECT_EQ(missing->Count(), 1);
  EXPECT_NE(missing, imager.EffectLibrary(200));  // a copy of none.atz, not the preloaded one
  EXPECT_NE(missing, odd);
  EXPECT_EQ(imager.AcquireBody(6, Body(9)), missing);  // the placeholder is shared, no retry
  // Six calls made four entries: the first body, m007, the missing body and the empty name.
  // Repeated names only add a user.
  ASSERT_EQ(imager.BodyCache().size(), 4u);
  EXPECT_EQ(imager.BodyCache()[0]->Users, (std::vector<ObjectId>{1, 2}));
  EXPECT_TRUE(imager.IsBodyLibrary(a));
  EXPECT_FALSE(imager.IsBodyLibrary(imager.EffectLibrary(3)));
  EXPECT_FALSE(imager.IsBodyLibrary(nullptr));
  imager.ReleaseBody(2);
  // Releasing an object that has no body changes nothing.
  imager.ReleaseBody(77);
  EXPECT_EQ(imager.BodyCache()[0]->Users, (std::vector<ObjectId>{1}));
}

TEST_F(ImagerFixture, EvictionNeedsMoreThanEightEntriesAndTenSeconds) {
  TCharImager imager = Make();
  // These files do not exist, but the placeholders count as cache entries like loaded bodies.
  for (ObjectId id = 1; id <= 8; ++id) imager.AcquireBody(id, Body(static_cast<uint8_t>(20 + id)));
  for (ObjectId id = 1; id <= 8; ++id) imager.ReleaseBody(id);
  clock.Advance(20000);
  // The size is tested before the new entry is added. 8 is not more than 8, so the eight unused
  // entries survive although they are 20 seconds old.
  imager.AcquireBody(9, Body(40));  // 8 entries before it: nothing evicted
  EXPECT_EQ(imager.BodyCache().size(), 9u);
  clock.Advance(10000);  // entry 9 was used exactly 10 s ago: kept, it has a user anyway
  imager.AcquireBody(10, Body(41));
  // This time 9 entries were present, so the eight old ones without users went. Entry 9 and the
  // new one remain.
  ASSERT_EQ(imager.BodyCache().size(), 2u);
  EXPECT_EQ(imager.BodyCache()[0]->FileName, SpriteFileName(Body(40)));
}

TEST_F(ImagerFixture, UnusedEntriesStayUntilTenSecondsAfterTheirLastLookup) {
  TCharImager imager = Make();
  for (ObjectId id = 1; id <= 9; ++id) imager.AcquireBody(id, Body(static_cast<uint8_t>(20 + id)));
  // Only the first entry loses its user; the other eight grow just as old but are kept because
  // they are in use.
  imager.ReleaseBody(1);
  clock.Advance(10000);
  imager.AcquireBody(20, Body(60));
  EXPECT_EQ(imager.BodyCache().size(), 10u);  // 10000 ms is not more than 10000
  clock.Advance(1);
  imager.AcquireBody(21, Body(61));
  EXPECT_EQ(imager.BodyCache().size(), 10u);  // the released entry went, a new one came
  // The remaining entries keep their order, so object 2's entry has moved to the front.
  EXPECT_EQ(imager.BodyCache()[0]->Users, (std::vector<ObjectId>{2}));
}

// The server may give two characters one id. When the one with the second body leaves, the
// first keeps its use of its own body, which is therefore never evicted while drawn.
TEST_F(ImagerFixture, ReleasingABodyTakesTheUseOfThatBodyOnly) {
  TCharImager imager = Make();
  TOrv2ImageLib* first = imager.AcquireBody(5, Body(30));
  TOrv2ImageLib* second = imager.AcquireBody(5, Body(31));
  imager.ReleaseBody(5, second);
  for (ObjectId id = 10; id < 18; ++id) {
    imager.AcquireBody(id, Body(static_cast<uint8_t>(40 + id)));
    imager.ReleaseBody(id, imager.BodyCache().back()->Library.get());
  }
  clock.Advance(10001);
  imager.AcquireBody(20, Body(70));  // evicts every entry without users
  EXPECT_TRUE(imager.IsBodyLibrary(first));
  EXPECT_FALSE(imager.IsBodyLibrary(second));
  ASSERT_EQ(imager.BodyCache().size(), 2u);
  EXPECT_EQ(imager.BodyCache()[0]->Users, (std::vector<ObjectId>{5}));
  // A library no entry holds falls back to the first entry listing the id.
  imager.ReleaseBody(5, nullptr);
  EXPECT_TRUE(imager.BodyCache()[0]->Users.empty());
}

}  // namespace
}  // namespace vh
