#include "reference_rows.h"

#include <algorithm>
#include <cstring>

namespace vh::bench {

// Sixteen 16-bit lanes; arithmetic on them stays 16 bits wide (no promotion to int), and the
// compiler turns the division by a constant into a multiply.
namespace {
using Lanes = uint16_t __attribute__((vector_size(32)));
}  // namespace

// Lighten blend of a row at percent p: per field, where the source is brighter,
// (target * p + source * (100 - p)) div 100, else the target; source pixels 0 (transparent)
// and 0x001F are skipped. The sums stay below 3101, inside a lane.
__attribute__((target_clones("avx2", "default"))) void LightenRow(uint16_t* d, const uint16_t* s,
                                                                  int32_t n, uint16_t p) {
  const uint16_t q = static_cast<uint16_t>(100 - p);
  // A row of 16 or more ends with the group of its last 16 pixels, blended from the target as
  // it was before the groups that overlap it were stored, so that no pixel is blended twice.
  Lanes last_d{}, last_s{};
  const int32_t last = n - 16;
  if (last > 0) {
    std::memcpy(&last_d, d + last, sizeof last_d);
    std::memcpy(&last_s, s + last, sizeof last_s);
  }
  for (int32_t i = 0; i + 16 <= n || (last > 0 && i < n); i += 16) {
    Lanes dv = last_d, sv = last_s;
    int32_t at = last;
    if (i + 16 <= n) {
      std::memcpy(&dv, d + i, sizeof dv);
      std::memcpy(&sv, s + i, sizeof sv);
      at = i;
    }
    const Lanes dr = dv >> 10 & 31, dg = dv >> 5 & 31, db = dv & 31;
    const Lanes mr = (dr * p + (sv >> 10 & 31) * q) / 100;
    const Lanes mg = (dg * p + (sv >> 5 & 31) * q) / 100;
    const Lanes mb = (db * p + (sv & 31) * q) / 100;
    const Lanes r = mr > dr ? mr : dr, g = mg > dg ? mg : dg, b = mb > db ? mb : db;
    const Lanes out = r << 10 | g << 5 | b;
    const Lanes keep = (sv == 0) | (sv == 0x001F);
    const Lanes result = (keep & dv) | (~keep & out);
    std::memcpy(d + at, &result, sizeof result);
  }
  if (n >= 16) return;
  for (int32_t i = 0; i < n; ++i) {  // a short row a pixel at a time
    const uint16_t sp = s[i], dp = d[i];
    if (sp == 0 || sp == 0x001F) continue;
    uint16_t out = 0;
    for (int shift : {10, 5, 0}) {
      const uint16_t dc = dp >> shift & 31, sc = sp >> shift & 31;
      out = static_cast<uint16_t>(
          out | std::max<uint16_t>(dc, static_cast<uint16_t>((dc * p + sc * q) / 100)) << shift);
    }
    d[i] = out;
  }
}

__attribute__((target_clones("avx2", "default"))) void MinRow(uint8_t* d, const uint8_t* s,
                                                              int32_t n) {
  for (int32_t i = 0; i < n; ++i) d[i] = std::min(d[i], s[i]);
}

std::vector<uint8_t> RoundStamp(int32_t size) {
  std::vector<uint8_t> stamp(static_cast<size_t>(size) * size);
  for (int32_t y = 0; y < size; ++y)
    for (int32_t x = 0; x < size; ++x) {
      const int64_t dx = x - size / 2, dy = y - size / 2, r = size / 2;
      stamp[y * size + x] =
          static_cast<uint8_t>(std::min<int64_t>((dx * dx + dy * dy) * 8 / (r * r), 7));
    }
  return stamp;
}

void DarkenByRuns(uint16_t* pixels, const uint8_t* light, size_t n,
                  const uint16_t* const (&table)[256]) {
  // The light map is stamps over a constant background: most runs of 16 bytes hold one
  // value, and take one table (or none) for all of them.
  for (size_t i = 0; i < n; i += 16) {
    uint16_t* p = pixels + i;
    uint64_t a, b;
    std::memcpy(&a, light + i, 8);
    std::memcpy(&b, light + i + 8, 8);
    if (a == b && a == (a & 0xFF) * 0x0101010101010101ull) {
      if (const uint16_t* t = table[a & 0xFF]; t != nullptr)
        for (int k = 0; k < 16; ++k) p[k] = t[p[k]];
      continue;
    }
    for (size_t k = 0; k < 16; ++k)
      if (const uint16_t* t = table[light[i + k]]; t != nullptr) p[k] = t[p[k]];
  }
}

}  // namespace vh::bench
