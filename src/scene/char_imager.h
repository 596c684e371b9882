#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/orv2_image_lib.h"
#include "protocol/object_id.h"

namespace vh {

class Clock;
class DataFolder;
class Dialogs;
class FileSource;
struct TAppearance;

inline constexpr const char* kNoneSpriteFile = "sprite\\none.atz";
inline constexpr const char* kItemLibraryFile = "Item.Atz";
inline constexpr const char* kSpellIconLibraryFile = "magic.Atz";
// The body cache is trimmed only while it holds more entries than this ...
inline constexpr size_t kBodyCacheSoftLimit = 8;
// ... and only of entries without users last looked up longer ago than this (ms).
inline constexpr int32_t kBodyCacheKeepMs = 10000;

// Sprite file of an appearance: "sprite\<bytes 1..8>.Atz" for composite bodies, "sprite\m",
// "e", "n" or "o" and the three-digit sprite number for kinds 1, 4, 10 and 11; empty otherwise.
std::string SpriteFileName(const TAppearance& look);
// "sprite\e<three digits>.atz".
std::string EffectFileName(uint8_t effect);
// The "sprite" folder's ".atz" file names, as the data folder stores them.
std::vector<std::string> ListSpriteFiles(const DataFolder& folder);

// A character body library shared by every character of one appearance.
struct TSpriteCacheEntry {
  std::unique_ptr<TOrv2ImageLib> Library;
  std::vector<ObjectId> Users;
  uint32_t LastUsed = 0;
  std::string FileName;
};

// Keeper of every sprite library the world draws from: the libraries preloaded from the
// "sprite" folder (names beginning with e, g, n or o), the counted cache of character bodies
// and the two fixed libraries of item images and spell icons.
//
// With no preloaded library at all there is no fallback: lookups give null and the objects
// draw nothing.
class TCharImager {
 public:
  // sprite_files: the names in the "sprite" folder (ListSpriteFiles), in listing order.
  TCharImager(const FileSource& files, std::span<const std::string> sprite_files, Clock& clock,
              Dialogs* dialogs);
  TCharImager(const TCharImager&) = delete;
  TCharImager& operator=(const TCharImager&) = delete;

  int32_t NoneIndex() const { return none_index_; }
  size_t PreloadedCount() const { return preloaded_.size(); }
  const std::string& PreloadedName(size_t index) const { return preloaded_[index].FileName; }

  // The preloaded library of the appearance's sprite file, else the NoneIndex library.
  TOrv2ImageLib* PreloadedLibrary(const TAppearance& look);
  // The preloaded library of effect n, else the NoneIndex library.
  TOrv2ImageLib* EffectLibrary(uint8_t n);
  // Launch, flight and impact libraries of a moving spell (appearance bytes 2, 3, 4).
  std::array<TOrv2ImageLib*, 3> SpellLibraries(const TAppearance& look);

  // The body library of the appearance; id becomes one of its users. Never null.
  TOrv2ImageLib* AcquireBody(ObjectId id, const TAppearance& look);
  // Removes the first use by id from the first entry that lists it.
  void ReleaseBody(ObjectId id);
  // Removes id's use of the entry holding library, the one the character drew from. Ids come
  // from the server and need not be unique: two characters of one id with different bodies
  // must not take each other's use away, or a library still drawn could be evicted. Falls
  // back to ReleaseBody(id) only when no entry holds library.
  void ReleaseBody(ObjectId id, const TOrv2ImageLib* library);
  bool IsBodyLibrary(const TOrv2ImageLib* library) const;
  const std::vector<std::unique_ptr<TSpriteCacheEntry>>& BodyCache() const { return cache_; }

  // Image n (unsigned 16-bit) of "Item.Atz" / "magic.Atz"; image 0 when n is out of range,
  // null for an empty library.
  const TOrv2Image* ItemImage(uint16_t n) const;
  const TOrv2Image* SpellIcon(uint16_t n) const;
  TOrv2ImageLib& ItemLibrary() { return item_library_; }
  TOrv2ImageLib& SpellIconLibrary() { return spell_icon_library_; }

 private:
  struct Preloaded {
    std::string FileName;
    std::unique_ptr<TOrv2ImageLib> Library;
  };

  void ScanSprites(std::span<const std::string> sprite_files);
  void EvictBodies(uint32_t now);
  TOrv2ImageLib* FindPreloaded(std::string_view file_name);
  TOrv2ImageLib* PreloadedOrNone(std::string_view file_name);

  const FileSource& files_;
  Clock& clock_;
  Dialogs* dialogs_;
  int32_t none_index_ = 0;
  std::vector<Preloaded> preloaded_;
  TOrv2ImageLib item_library_;
  TOrv2ImageLib spell_icon_library_;
  std::vector<std::unique_ptr<TSpriteCacheEntry>> cache_;
};

}  // namespace vh
