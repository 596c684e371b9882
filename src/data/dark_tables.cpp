#include "data/dark_tables.h"

#include <algorithm>
#include <cstdio>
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

FieldTables SplitIntoFields(const DarkTable& table) {
  FieldTables f;
  for (uint32_t c = 0; c < 32; ++c) {
    f.red[c] = static_cast<uint8_t>((table[c << 10] >> 10) & 31);
    f.green[c] = static_cast<uint8_t>((table[c << 5] >> 5) & 31);
    f.blue[c] = static_cast<uint8_t>(table[c] & 31);
  }
  f.top_clear = table[0] & 0x8000;
  f.top_set = table[0x8000] & 0x8000;
  for (uint32_t p = 0; p < kDarkTableEntries; ++p) {
    const uint32_t want = (p & 0x8000 ? f.top_set : f.top_clear) |
                          (uint32_t{f.red[(p >> 10) & 31]} << 10) |
                          (uint32_t{f.green[(p >> 5) & 31]} << 5) | f.blue[p & 31];
    if (table[p] != want) return {};
  }
  f.split = true;
  return f;
}

DarkTables::DarkTables() {
  for (size_t i = 0; i < kDarkTableEntries; ++i) identity_[i] = static_cast<uint16_t>(i);
  // The identity keeps every field; the tables, all zeros, clear every field.
  FieldTables& same = fields_[0];
  for (uint8_t c = 0; c < 32; ++c) same.red[c] = same.green[c] = same.blue[c] = c;
  same.top_set = 0x8000;
  for (FieldTables& f : fields_) f.split = true;
}

const DarkTable& DarkTables::Table(int k) const {
  if (k < 1 || k > kDarkTableCount) return identity_;
  return tables_[static_cast<size_t>(k - 1)];
}

const FieldTables& DarkTables::Fields(int k) const {
  if (k < 1 || k > kDarkTableCount) return fields_[0];
  return fields_[static_cast<size_t>(k)];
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
    DarkTableFit fit = DarkTableFit::kExact;
    Edit(k, [&](DarkTable& table) { fit = ParseDarkTable(*bytes, table); });
    if (fit != DarkTableFit::kExact) {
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

}  // namespace vh
