#include "gfx/dark_tables.h"

#include <algorithm>

namespace vh {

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

DarkTables& ProgramDarkTables() {
  static DarkTables tables;
  return tables;
}

int DarkStep(int level, int light) {
  if (light < 0 || light > 7) return 0;
  int k = light;
  if (level >= 1 && level <= 14) k = std::min(light + level - 7, 7);
  return k >= 1 ? k : 0;
}

}  // namespace vh
