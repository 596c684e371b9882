/*
 * Fills images of the three font files in memory; they start zeroed and are handed out as byte
 * vectors. The Hangul setters check set and index, then copy the glyph to the offset from
 * font_layout.h, which THangul also uses for reading. The code table is kept as 16-bit entries and
 * split into bytes only in Bytes.
 */
#include "text/font_writer.h"

#include <cstring>
#include <string>

#include "platform/cp949.h"
#include "text/johab.h"

namespace vh {
namespace {

// The code point of a UTF-8 text holding exactly one three-byte character, else 0.
uint32_t SingleThreeByteCodePoint(const std::string& utf8) {
  if (utf8.size() != 3) return 0;
  const auto b0 = static_cast<uint8_t>(utf8[0]);
  const auto b1 = static_cast<uint8_t>(utf8[1]);
  const auto b2 = static_cast<uint8_t>(utf8[2]);
  if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return 0;
  // The first byte gives 4 bits and the others 6 each: EA B0 80 becomes 0xA000 | 0xC00 | 0 =
  // 0xAC00.
  return (b0 & 0x0Fu) << 12 | (b1 & 0x3Fu) << 6 | (b2 & 0x3Fu);
}

}  // namespace

void HanFontWriter::Put(size_t at, const Glyph& glyph) {
  std::memcpy(bytes_.data() + at, glyph.data(), glyph.size());
}

void HanFontWriter::SetInitial(int set, int index, const Glyph& glyph) {
  // Set and index are checked separately because index 20 of set 0 would otherwise land on glyph 0
  // of set 1.
  if (set < 0 || set >= kInitialSets || index < 0 || index >= kInitialGlyphs) return;
  Put(InitialGlyphAt(set, index), glyph);
}

void HanFontWriter::SetMedial(int set, int index, const Glyph& glyph) {
  if (set < 0 || set >= kMedialSets || index < 0 || index >= kMedialGlyphs) return;
  Put(MedialGlyphAt(set, index), glyph);
}

void HanFontWriter::SetFinal(int set, int index, const Glyph& glyph) {
  if (set < 0 || set >= kFinalSets || index < 0 || index >= kFinalGlyphs) return;
  Put(FinalGlyphAt(set, index), glyph);
}

void EngFontWriter::SetGlyph(uint8_t value, const Glyph& glyph) {
  // Needs no range check: value 255 starts at byte 4080 and its 16 bytes end exactly at the
  // array's end.
  std::memcpy(bytes_.data() + value * kEngGlyphBytes, glyph.data(), glyph.size());
}

void CodeTableWriter::Set(uint32_t code, uint16_t johab) {
  if (code < kCodeTableFirst || code > kCodeTableLast) return;
  entries_[code - kCodeTableFirst] = johab;
}

uint16_t CodeTableWriter::Get(uint32_t code) const {
  if (code < kCodeTableFirst || code > kCodeTableLast) return 0;
  return entries_[code - kCodeTableFirst];
}

void CodeTableWriter::FillCp949Hangul() {
  // Syllables lie under the leads 0x81..0xC8; the codes with leads 0xA1..0xAF and trails from
  // 0xA1 on are symbols and are not converted.
  for (uint32_t code = kCodeTableFirst; code < 0xC900; ++code) {
    const uint32_t lead = code >> 8;
    if (lead >= 0xA1 && lead <= 0xAF && (code & 0xFF) >= 0xA1) continue;
    const char pair[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    // A pair that does not convert to a single three-byte character gives code point 0, and
    // JohabFromUnicode answers 0 for that as for any non-syllable, so the entry keeps its value.
    const uint16_t johab = JohabFromUnicode(SingleThreeByteCodePoint(Cp949ToUtf8({pair, 2})));
    if (johab != 0) Set(code, johab);
  }
}

std::vector<uint8_t> CodeTableWriter::Bytes() const {
  std::vector<uint8_t> out(kCodeTableBytes);
  for (size_t i = 0; i < kCodeTableEntries; ++i) {
    // Shifting puts the high byte first on any machine, the order in which THangul::JohabOf reads
    // it.
    out[2 * i] = static_cast<uint8_t>(entries_[i] >> 8);
    out[2 * i + 1] = static_cast<uint8_t>(entries_[i]);
  }
  return out;
}

}  // namespace vh
