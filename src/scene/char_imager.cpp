#include "scene/char_imager.h"

#include <algorithm>

#include "data/ascii_case.h"
#include "data/file_source.h"
#include "data/load_report.h"
#include "platform/clock.h"
#include "platform/data_folder.h"
#include "protocol/appearance.h"
#include "scene/three_digits.h"

namespace vh {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

const TOrv2Image* ImageOrFirst(const TOrv2ImageLib& library, uint16_t n) {
  if (library.Count() == 0) return nullptr;
  return library.GetImage(n < library.Count() ? n : 0);
}

}  // namespace

std::string SpriteFileName(const TAppearance& look) {
  const char* family = nullptr;
  switch (look.SpriteKind) {
    case 0: {
      std::string name = "sprite\\";
      // Each part is written in decimal with no padding or separator: parts 1, 0 and 12 in a row
      // add "1012".
      for (uint8_t part : look.Parts) name += std::to_string(part);
      return name + ".Atz";
    }
    case 1:
      family = "m";
      break;
    case 4:
      family = "e";
      break;
    case 10:
      family = "n";
      break;
    case 11:
      family = "o";
      break;
    default:
      return {};
  }
  return std::string("sprite\\") + family + ThreeDigits(look.SpriteNumber) + ".Atz";
}

std::string EffectFileName(uint8_t effect) {
  return "sprite\\e" + ThreeDigits(effect) + ".atz";
}

std::vector<std::string> ListSpriteFiles(const DataFolder& folder) {
  return folder.List("sprite", ".atz");
}

TCharImager::TCharImager(const FileSource& files, std::span<const std::string> sprite_files,
                         Clock& clock, Dialogs* dialogs)
    : files_(files), clock_(clock), dialogs_(dialogs) {
  ScanSprites(sprite_files);
  // Runs after ScanSprites because it searches what that loaded. Without a match none_index_ stays
  // 0, and the first preloaded library serves as the fallback.
  for (size_t i = 0; i < preloaded_.size(); ++i)
    if (EqualsIgnoreCase(preloaded_[i].FileName, kNoneSpriteFile)) {
      none_index_ = static_cast<int32_t>(i);
      break;
    }
  item_library_.LoadFromFile(files_, kItemLibraryFile, dialogs_);
  spell_icon_library_.LoadFromFile(files_, kSpellIconLibraryFile, dialogs_);
}

void TCharImager::ScanSprites(std::span<const std::string> sprite_files) {
  for (const std::string& stored : sprite_files) {
    const std::string name = Lower(stored);
    if (name.empty()) continue;
    const char first = name[0];
    // Composite bodies and the "m" family are not preloaded, so PreloadedLibrary gives the
    // fallback for them; AcquireBody is the way to their images.
    if (first != 'e' && first != 'g' && first != 'n' && first != 'o') continue;
    Preloaded entry{"sprite\\" + name, std::make_unique<TOrv2ImageLib>()};
    entry.Library->LoadFromFile(files_, entry.FileName, dialogs_);
    preloaded_.push_back(std::move(entry));
  }
}

TOrv2ImageLib* TCharImager::FindPreloaded(std::string_view file_name) {
  for (Preloaded& entry : preloaded_)
    if (EqualsIgnoreCase(entry.FileName, file_name)) return entry.Library.get();
  return nullptr;
}

// An appearance of an unknown kind has an empty file name, which matches no entry and so ends at
// the fallback.
TOrv2ImageLib* TCharImager::PreloadedOrNone(std::string_view file_name) {
  if (TOrv2ImageLib* found = FindPreloaded(file_name)) return found;
  if (preloaded_.empty()) return nullptr;
  return preloaded_[static_cast<size_t>(none_index_)].Library.get();
}

TOrv2ImageLib* TCharImager::PreloadedLibrary(const TAppearance& look) {
  return PreloadedOrNone(SpriteFileName(look));
}

TOrv2ImageLib* TCharImager::EffectLibrary(uint8_t n) {
  return PreloadedOrNone(EffectFileName(n));
}

std::array<TOrv2ImageLib*, 3> TCharImager::SpellLibraries(const TAppearance& look) {
  return {EffectLibrary(look.LaunchEffect()), EffectLibrary(look.FlightEffect()),
          EffectLibrary(look.ImpactEffect())};
}

TOrv2ImageLib* TCharImager::AcquireBody(ObjectId id, const TAppearance& look) {
  const uint32_t now = clock_.Now();
  // Eviction comes before the lookup, so an unused entry that has expired may be dropped here and
  // loaded afresh below, even if it is the one wanted.
  EvictBodies(now);
  const std::string file_name = SpriteFileName(look);
  for (const auto& entry : cache_)
    if (EqualsIgnoreCase(entry->FileName, file_name)) {
      entry->LastUsed = now;
      // Each call adds a use, also for an id already listed, so two acquisitions need two
      // releases.
      entry->Users.push_back(id);
      return entry->Library.get();
    }
  auto entry = std::make_unique<TSpriteCacheEntry>();
  entry->LastUsed = now;
  entry->Users.push_back(id);
  entry->FileName = file_name;
  entry->Library = std::make_unique<TOrv2ImageLib>();
  std::optional<std::vector<uint8_t>> bytes;
  if (!file_name.empty()) bytes = files_.ReadWhole(file_name);
  // An empty file is treated like a missing one. The fallback images are then stored under the
  // requested name, so later calls find this entry and do not try the file again until it has been
  // evicted.
  if (bytes && !CheckNotEmpty(dialogs_, file_name, *bytes).ok()) bytes.reset();
  if (bytes) {
    ReportLoadError(dialogs_, entry->Library->LoadFromBytes(*bytes));
  } else {
    entry->Library->LoadFromFile(files_, kNoneSpriteFile, dialogs_);
  }
  cache_.push_back(std::move(entry));
  return cache_.back()->Library.get();
}

// The search goes by id alone, in cache order. A character that changes its look must release the
// old body before acquiring the new one, or the use taken away may be the new one. LastUsed is not
// renewed, so the keep time runs from the last acquisition.
void TCharImager::ReleaseBody(ObjectId id) {
  for (const auto& entry : cache_) {
    auto it = std::find(entry->Users.begin(), entry->Users.end(), id);
    if (it != entry->Users.end()) {
      entry->Users.erase(it);
      return;
    }
  }
}

void TCharImager::ReleaseBody(ObjectId id, const TOrv2ImageLib* library) {
  for (const auto& entry : cache_) {
    if (entry->Library.get() != library) continue;
    auto it = std::find(entry->Users.begin(), entry->Users.end(), id);
    if (it != entry->Users.end()) entry->Users.erase(it);
    return;
  }
  ReleaseBody(id);
}

bool TCharImager::IsBodyLibrary(const TOrv2ImageLib* library) const {
  if (library == nullptr) return false;
  for (const auto& entry : cache_)
    if (entry->Library.get() == library) return true;
  return false;
}

void TCharImager::EvictBodies(uint32_t now) {
  if (cache_.size() <= kBodyCacheSoftLimit) return;
  // Walking from the back keeps the indexes still to be visited valid after an erase. The size is
  // not checked again, so one pass may leave fewer entries than the soft limit.
  for (size_t i = cache_.size(); i-- > 0;) {
    const TSpriteCacheEntry& entry = *cache_[i];
    if (entry.Users.empty() && Elapsed(now, entry.LastUsed) > kBodyCacheKeepMs)
      cache_.erase(cache_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

const TOrv2Image* TCharImager::ItemImage(uint16_t n) const {
  return ImageOrFirst(item_library_, n);
}

const TOrv2Image* TCharImager::SpellIcon(uint16_t n) const {
  return ImageOrFirst(spell_icon_library_, n);
}

}  // namespace vh
