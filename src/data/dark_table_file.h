#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "gfx/dark_tables.h"

namespace vh {

class FileSource;
class Dialogs;

// A table file ("dec1.tbl" .. "dec7.tbl") holds one table: 65536 little-endian entries.
inline constexpr size_t kDarkTableBytes = kDarkTableEntries * 2;

// Reads a whole data file (the data folder in the client, buffers in tests and tools). A missing
// file shows "<name> file can't be found." captioned "Varnholt" and gives nullopt.
std::optional<std::vector<uint8_t>> LoadWholeFile(const FileSource& files, Dialogs& dialogs,
                                                  std::string_view name);

// How a table file's bytes went into its table.
enum class DarkTableFit {
  kExact,      // 131072 bytes: every entry set
  kShort,      // fewer bytes: the entries they cover are set, the others stay as they were
  kOversized,  // more bytes: the first 131072 are taken, the rest ignored
};

// Fills table from little-endian 16-bit entries, entry 0 first. At most 65536 entries are
// written; a trailing odd byte is ignored.
DarkTableFit ParseDarkTable(std::span<const uint8_t> bytes, DarkTable& table);

// The file form of a table: 65536 little-endian entries, 131072 bytes.
std::vector<uint8_t> WriteDarkTable(const DarkTable& table);

// Loads "dec1.tbl" .. "dec7.tbl" into tables 1..7 in that order. A missing file shows the box of
// LoadWholeFile and leaves its table as it was (all zeros at start); a file of another size than
// 131072 bytes fills only what it covers (see ParseDarkTable) and is logged as a warning.
void LoadDarkTables(DarkTables& tables, const FileSource& files, Dialogs& dialogs);
// The same into the program's tables, once at start-up.
void LoadDarkTables(const FileSource& files, Dialogs& dialogs);

}  // namespace vh
