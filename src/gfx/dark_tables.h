#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vh {

// One darkening table: maps a pixel value to the pixel shown in one step of darkness.
inline constexpr size_t kDarkTableEntries = 65536;
inline constexpr int kDarkTableCount = 7;
using DarkTable = std::array<uint16_t, kDarkTableEntries>;

// A table that darkens each colour field on its own: entry p is
// (red[r] << 10) | (green[g] << 5) | blue[b], plus bit 15 taken from top_clear or top_set as
// bit 15 of p is clear or set. Darkening tables are usually of this shape; the darkness pass
// then looks the fields of many pixels up at once instead of one pixel at a time.
struct FieldTables {
  bool split = false;  // the table is of this shape; the rest is meaningful only then
  std::array<uint8_t, 32> red{}, green{}, blue{};
  uint16_t top_clear = 0, top_set = 0;  // 0 or 0x8000
};

// The field form of table, checked against every entry; split is false when it has none.
FieldTables SplitIntoFields(const DarkTable& table);

// The seven darkening tables, numbered 1 (least darkness) to 7 (most), all zeros until loaded,
// plus an identity table for pixels that stay as they are. LoadDarkTables (data/dark_table_file.h)
// fills them from their files.
class DarkTables {
 public:
  DarkTables();
  // Table k for k in 1..7; any other k gives the identity table.
  const DarkTable& Table(int k) const;
  // The field form of Table(k).
  const FieldTables& Fields(int k) const;

  // Changes table k (1..7) through change(DarkTable&), then works its field form out again.
  // Any other k changes nothing.
  template <class Change>
  void Edit(int k, Change&& change) {
    if (k < 1 || k > kDarkTableCount) return;
    DarkTable& table = tables_[static_cast<size_t>(k - 1)];
    change(table);
    fields_[static_cast<size_t>(k)] = SplitIntoFields(table);
  }

 private:
  std::array<DarkTable, kDarkTableCount> tables_{};
  DarkTable identity_{};
  std::array<FieldTables, kDarkTableCount + 1> fields_{};  // [0] the identity's
};

// The program's tables, loaded once at start-up before the main window and only read after.
DarkTables& ProgramDarkTables();

// The table number a pixel of light value `light` (0 lit .. 7 dark) takes at darkness level
// `level`; 0 means the pixel stays as it is.
int DarkStep(int level, int light);

// The darkness pass: every pixel whose light value picks a table (DarkStep) goes through it.
// pixels and light have the same length; nothing is allocated.
void DarkenPixels(std::span<uint16_t> pixels, std::span<const uint8_t> light, int level,
                  const DarkTables& tables);

}  // namespace vh
