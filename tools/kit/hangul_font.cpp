#include "kit/hangul_font.h"

#include <bit>

#include "kit/unifont.h"
#include "text/johab.h"

namespace vh::kit {
namespace {

constexpr uint32_t kFirstSyllable = 0xAC00;
constexpr int kSyllables = 11172;
constexpr int kRounds = 12;

// Slot numbers of the three parts of a syllable: initial 0..159, medial 160..247,
// final 248..359; -1 for an absent part.
struct Slots {
  int s[3];
};
constexpr int kInitialBase = 0, kMedialBase = 8 * 20, kFinalBase = kMedialBase + 4 * 22;
constexpr int kSlotCount = kFinalBase + 4 * 28;

Slots SlotsOf(uint32_t code_point) {
  const JohabParts p = SplitJohab(JohabFromUnicode(code_point));
  const GlyphSets g = ChooseGlyphSets(p);
  return {{p.Initial ? kInitialBase + g.Initial * 20 + p.Initial : -1,
           p.Medial ? kMedialBase + g.Medial * 22 + p.Medial : -1,
           p.Final ? kFinalBase + g.Final * 28 + p.Final : -1}};
}

Glyph16 Or(const Glyph16& a, const Glyph16& b) {
  Glyph16 r;
  for (int i = 0; i < 16; ++i) r[i] = static_cast<uint16_t>(a[i] | b[i]);
  return r;
}

}  // namespace

HangulParts ExtractHangulParts(const Unifont& font) {
  std::vector<Glyph16> syllables(kSyllables);
  std::vector<Slots> slots(kSyllables);
  std::vector<std::vector<int>> members(kSlotCount);
  for (int s = 0; s < kSyllables; ++s) {
    syllables[s] = font.Rows(kFirstSyllable + static_cast<uint32_t>(s));
    slots[s] = SlotsOf(kFirstSyllable + static_cast<uint32_t>(s));
    for (int k : slots[s].s)
      if (k >= 0) members[static_cast<size_t>(k)].push_back(s);
  }
  // Start values, so that every ink pixel belongs to one part: the vowels of the sets whose
  // syllables have many different initials (1 and 3) are the intersections of their syllables;
  // the initials are the intersections of their syllables less those vowels (the ㄱ/ㅋ vowel
  // sets 0 and 2 are then the intersections less the initials), the finals the intersections
  // less both. Plain intersections would let the ㄱ/ㅋ vowel glyphs swallow the consonant,
  // leaving a lone consonant without ink.
  std::vector<Glyph16> glyph(kSlotCount);
  auto intersect = [&](int k, auto mask) {
    Glyph16 g;
    g.fill(members[k].empty() ? 0 : 0xFFFF);
    for (int s : members[k]) {
      const Glyph16 m = mask(s);
      for (int r = 0; r < 16; ++r) g[r] &= static_cast<uint16_t>(syllables[s][r] & ~m[r]);
    }
    glyph[k] = g;
  };
  auto none = [](int) { return Glyph16{}; };
  auto medial_set = [](int k) { return (k - kMedialBase) / 22; };
  for (int k = kMedialBase; k < kFinalBase; ++k)
    if (medial_set(k) == 1 || medial_set(k) == 3) intersect(k, none);
  for (int k = kInitialBase; k < kMedialBase; ++k)
    intersect(k, [&](int s) {
      const int m = slots[s].s[1];
      if (m < 0) return Glyph16{};
      // The same vowel in the set of the other initials (1 without, 3 with a final).
      const int v = (m - kMedialBase) % 22, set = slots[s].s[2] >= 0 ? 3 : 1;
      return glyph[kMedialBase + set * 22 + v];
    });
  for (int k = kMedialBase; k < kFinalBase; ++k)
    if (medial_set(k) == 0 || medial_set(k) == 2)
      intersect(k, [&](int s) { return slots[s].s[0] >= 0 ? glyph[slots[s].s[0]] : Glyph16{}; });
  for (int k = kFinalBase; k < kSlotCount; ++k)
    intersect(k, [&](int s) {
      Glyph16 m{};
      for (int part = 0; part < 2; ++part)
        if (slots[s].s[part] >= 0) m = Or(m, glyph[slots[s].s[part]]);
      return m;
    });
  auto others = [&](int s, int except) {
    Glyph16 o{};
    for (int k : slots[s].s)
      if (k >= 0 && k != except) o = Or(o, glyph[k]);
    return o;
  };
  for (int round = 0; round < kRounds; ++round) {
    bool changed = false;
    for (int k = 0; k < kSlotCount; ++k) {
      if (members[k].empty()) continue;
      // gain[p]: syllables that want pixel p and get it from no other part; loss[p]: those that
      // must not have it and do not get it from another part either.
      std::array<int, 256> gain{}, loss{};
      for (int s : members[k]) {
        const Glyph16 o = others(s, k);
        for (int r = 0; r < 16; ++r) {
          const uint16_t free = static_cast<uint16_t>(~o[r]);
          uint16_t want = syllables[s][r] & free,
                   unwanted = static_cast<uint16_t>(~syllables[s][r] & free);
          while (want) {
            const int b = std::countr_zero(want);
            ++gain[r * 16 + b];
            want = static_cast<uint16_t>(want & (want - 1));
          }
          while (unwanted) {
            const int b = std::countr_zero(unwanted);
            ++loss[r * 16 + b];
            unwanted = static_cast<uint16_t>(unwanted & (unwanted - 1));
          }
        }
      }
      Glyph16 g{};
      for (int r = 0; r < 16; ++r)
        for (int b = 0; b < 16; ++b)
          if (gain[r * 16 + b] > loss[r * 16 + b]) g[r] = static_cast<uint16_t>(g[r] | (1u << b));
      if (g != glyph[k]) {
        glyph[k] = g;
        changed = true;
      }
    }
    if (!changed) break;
  }
  HangulParts parts;
  for (int set = 0; set < 8; ++set)
    for (int i = 0; i < 20; ++i) parts.initial[set][i] = glyph[kInitialBase + set * 20 + i];
  for (int set = 0; set < 4; ++set)
    for (int i = 0; i < 22; ++i) parts.medial[set][i] = glyph[kMedialBase + set * 22 + i];
  for (int set = 0; set < 4; ++set)
    for (int i = 0; i < 28; ++i) parts.final_[set][i] = glyph[kFinalBase + set * 28 + i];
  for (int s = 0; s < kSyllables; ++s) {
    const Glyph16 c = others(s, -1);
    int wrong = 0;
    for (int r = 0; r < 16; ++r)
      wrong += std::popcount(static_cast<uint16_t>(c[r] ^ syllables[s][r]));
    parts.wrong_pixels += wrong;
    if (wrong == 0) ++parts.exact;
  }
  return parts;
}

Glyph16 ComposeSyllable(const HangulParts& parts, uint32_t code_point) {
  const JohabParts p = SplitJohab(JohabFromUnicode(code_point));
  const GlyphSets g = ChooseGlyphSets(p);
  Glyph16 out{};
  if (p.Initial) out = Or(out, parts.initial[g.Initial][p.Initial]);
  if (p.Medial) out = Or(out, parts.medial[g.Medial][p.Medial]);
  if (p.Final) out = Or(out, parts.final_[g.Final][p.Final]);
  return out;
}

}  // namespace vh::kit
