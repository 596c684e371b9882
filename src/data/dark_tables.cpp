/*
 * Loads the darkening tables and applies them to 16-bit pixels. Each file is read whole, then
 * parsed into its table; a file that can't be used is skipped and the next one is tried. Drawing
 * turns the darkness level and a pixel's light value into a table number, and the pixel value is
 * the index into that table. Number 0 leads to the identity table, so the pixel loops need no
 * special case.
 */
#include "data/dark_tables.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/file_source.h"
#include "data/load_report.h"
#include "platform/dialogs.h"
#include "platform/log.h"

namespace vh {

DarkTableFit ParseDarkTable(std::span<const uint8_t> bytes, DarkTable& table) {
  // Rounds down to whole entries: 5 bytes set entries 0 and 1, and the fifth byte is ignored.
  const size_t entries = std::min(bytes.size() / 2, kDarkTableEntries);
  for (size_t i = 0; i < entries; ++i) {
    table[i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  if (bytes.size() == kDarkTableBytes) return DarkTableFit::kExact;
  return bytes.size() < kDarkTableBytes ? DarkTableFit::kShort : DarkTableFit::kOversized;
}

std::vector<uint8_t> WriteDarkTable(const DarkTable& table) {
  std::vector<uint8_t> bytes(kDarkTableBytes);
  for (size_t i = 0; i < kDarkTableEntries; ++i) {
    bytes[2 * i] = static_cast<uint8_t>(table[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<uint8_t>(table[i] >> 8);
  }
  return bytes;
}

DarkTables::DarkTables() {
  for (size_t i = 0; i < kDarkTableEntries; ++i) identity_[i] = static_cast<uint16_t>(i);
}

const DarkTable& DarkTables::Table(int k) const {
  if (k < 1 || k > kDarkTableCount) return identity_;
  return tables_[static_cast<size_t>(k - 1)];
}

std::optional<std::vector<uint8_t>> LoadWholeFile(const FileSource& files, Dialogs& dialogs,
                                                  std::string_view name) {
  auto bytes = files.ReadWhole(name);
  if (!bytes) {
    std::string text(name);
    text += " file can't be found.";
    dialogs.MessageBox(kMessageCaption, text);
  } else if (!CheckNotEmpty(&dialogs, name, *bytes).ok()) {
    // An empty file ends like a missing one, so callers need to test only for nullopt.
    return std::nullopt;
  }
  return bytes;
}

void DarkTables::Load(const FileSource& files, Dialogs& dialogs) {
  for (int k = 1; k <= kDarkTableCount; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "dec%d.tbl", k);
    const auto bytes = LoadWholeFile(files, dialogs, name);
    if (!bytes) continue;
    if (ParseDarkTable(*bytes, Mutable(k)) != DarkTableFit::kExact) {
      Log(LogLevel::kWarning, "%s: %zu bytes instead of %zu; only those entries were loaded", name,
          bytes->size(), kDarkTableBytes);
    }
  }
}

DarkTables& ProgramDarkTables() {
  // Built on the first call and kept in static storage, as the eight tables take 1 MiB, too much
  // for many stacks.
  static DarkTables tables;
  return tables;
}

int DarkStep(int level, int light) {
  if (light < 0 || light > 7) return 0;
  int k = light;
  // Level 7 leaves the light value as the step. At level 10 light 3 gives 6 and light 5 is capped
  // at 7; at level 2 light 3 gives -2, which becomes 0 below.
  if (level >= 1 && level <= 14) k = std::min(light + level - 7, 7);
  return k >= 1 ? k : 0;
}

void DarkenPixels(std::span<uint16_t> pixels, std::span<const uint8_t> light, int level,
                  const DarkTables& tables) {
  // DarkStep returns the plain light value for level 0, so without this exit light 5 would still
  // go through table 5.
  if (level == 0) return;  // no darkness: the picture stays as drawn
  // One table per possible light byte, chosen once per pass; values above 7 keep the pixel.
  const uint16_t* choice[256];
  for (int l = 0; l < 256; ++l) choice[l] = tables.Table(DarkStep(level, l)).data();
  const size_t n = std::min(pixels.size(), light.size());
  uint16_t* p = pixels.data();
  const uint8_t* m = light.data();
  const uint16_t* identity = tables.Identity().data();
  // The light map is made of stamps over a constant background: most runs of 16 bytes hold
  // one value, whose table serves them all (and a table that keeps the pixel costs nothing).
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    uint64_t a, b;
    std::memcpy(&a, m + i, 8);
    std::memcpy(&b, m + i + 8, 8);
    // The product repeats the lowest byte eight times, 3 giving 0x0303030303030303, so the test
    // passes only when all 16 light bytes are equal.
    if (a == b && a == (a & 0xFF) * 0x0101010101010101ull) {
      const uint16_t* table = choice[a & 0xFF];
      // Comparing addresses is enough, because Table returns the identity table itself for step 0.
      if (table == identity) continue;
      for (size_t k = i; k < i + 16; ++k) p[k] = table[p[k]];
      continue;
    }
    for (size_t k = i; k < i + 16; ++k) p[k] = choice[m[k]][p[k]];
  }
  // The last n % 16 pixels, such as 5 of 37, are mapped one by one.
  for (; i < n; ++i) p[i] = choice[m[i]][p[i]];
}

}  // namespace vh
