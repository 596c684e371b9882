#include "data/dark_table_file.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/file_source.h"
#include "data/load_report.h"
#include "platform/dialogs.h"
#include "platform/log.h"

namespace vh {

DarkTableFit ParseDarkTable(std::span<const uint8_t> bytes, DarkTable& table) {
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

std::optional<std::vector<uint8_t>> LoadWholeFile(const FileSource& files, Dialogs& dialogs,
                                                  std::string_view name) {
  auto bytes = files.ReadWhole(name);
  if (!bytes) {
    std::string text(name);
    text += " file can't be found.";
    dialogs.MessageBox(kMessageCaption, text);
  } else if (!CheckNotEmpty(&dialogs, name, *bytes).ok()) {
    return std::nullopt;
  }
  return bytes;
}

void LoadDarkTables(DarkTables& tables, const FileSource& files, Dialogs& dialogs) {
  for (int k = 1; k <= kDarkTableCount; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "dec%d.tbl", k);
    const auto bytes = LoadWholeFile(files, dialogs, name);
    if (!bytes) continue;
    DarkTableFit fit = DarkTableFit::kExact;
    tables.Edit(k, [&](DarkTable& table) { fit = ParseDarkTable(*bytes, table); });
    if (fit != DarkTableFit::kExact) {
      Log(LogLevel::kWarning, "%s: %zu bytes instead of %zu; only those entries were loaded", name,
          bytes->size(), kDarkTableBytes);
    }
  }
}

void LoadDarkTables(const FileSource& files, Dialogs& dialogs) {
  LoadDarkTables(ProgramDarkTables(), files, dialogs);
}

}  // namespace vh
