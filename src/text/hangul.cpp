#include "text/hangul.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "data/file_source.h"
#include "data/load_report.h"
#include "gfx/orv2_image.h"
#include "platform/dialogs.h"

namespace vh {
namespace {

constexpr const char* kCaption = kMessageCaption;

// Copies at most out.size() bytes of the named file into out, the rest zero; a shorter file
// is taken as far as it goes. A missing file shows missing_text, an empty one the box naming
// it; either leaves out as it was (zero).
void LoadPart(const FileSource& files, Dialogs& dialogs, const std::string& name,
              const char* missing_text, std::span<uint8_t> out) {
  std::optional<std::vector<uint8_t>> bytes = files.ReadWhole(name);
  if (!bytes) {
    dialogs.MessageBox(kCaption, missing_text);
    return;
  }
  if (!CheckNotEmpty(&dialogs, name, *bytes).ok()) return;
  const size_t n = std::min(out.size(), bytes->size());
  std::memcpy(out.data(), bytes->data(), n);
  // Clears the part a shorter file leaves over, so that a second load keeps no bytes of the first.
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), uint8_t{0});
}

}  // namespace

void THangul::Loaded(const FileSource& files, Dialogs& dialogs) {
  LoadPart(files, dialogs, HanFont, kHanFontMissingText, han_);
  LoadPart(files, dialogs, EngFont, kEngFontMissingText, eng_);
  LoadPart(files, dialogs, FontTbl, kFontTableMissingText, table_);
}

void THangul::Loaded(const DataFolder& folder, Dialogs& dialogs) {
  Loaded(DataFolderSource(folder, DataFolder::Origin::kClient), dialogs);
}

uint16_t THangul::JohabOf(uint32_t code) const {
  if (code < kCodeTableFirst || code > kCodeTableLast) return 0;
  const size_t at = (code - kCodeTableFirst) * 2;
  // Two bytes an entry, high byte first: code 0xB0A1 is entry 0x2FA1, read from bytes 0x5F42 and
  // 0x5F43.
  return static_cast<uint16_t>(table_[at] << 8 | table_[at + 1]);
}

const std::array<uint8_t, kHanGlyphBytes>& THangul::ComposeSyllable(const JohabParts& parts) {
  han_work_.fill(0);
  const GlyphSets sets = ChooseGlyphSets(parts);
  auto overlay = [this](size_t at) {
    // The parts share one 16 x 16 cell; OR lets each add its ink without erasing the others'.
    for (size_t i = 0; i < kHanGlyphBytes; ++i) han_work_[i] |= han_[at + i];
  };
  if (parts.Initial != 0) overlay(InitialGlyphAt(sets.Initial, parts.Initial));
  if (parts.Medial != 0) overlay(MedialGlyphAt(sets.Medial, parts.Medial));
  if (parts.Final != 0) overlay(FinalGlyphAt(sets.Final, parts.Final));
  // This refers to the work glyph itself, so the next call overwrites what the caller sees.
  return han_work_;
}

void THangul::DrawGlyph(uint16_t* bits, int32_t w, int32_t h, int32_t x, int32_t y,
                        const uint8_t* glyph, int bytes_per_row) {
  const uint16_t color = static_cast<uint16_t>(color_);
  const int64_t limit = static_cast<int64_t>(w) * h;
  const int width = bytes_per_row * 8;
  for (int r = 0; r < 16; ++r) {
    const int64_t start = static_cast<int64_t>(y + r) * w + x;
    // Only the end of the picture is checked here. A negative start or a row crossing the right
    // edge must be ruled out by the caller, as TextOut does.
    if (start + width - 1 >= limit) continue;
    uint16_t* row = bits + start;
    for (int b = 0; b < bytes_per_row; ++b) {
      const uint8_t ink = glyph[r * bytes_per_row + b];
      // The highest bit is the leftmost pixel: ink 0x81 colours columns 0 and 7.
      for (int bit = 0; bit < 8; ++bit)
        if (ink & (0x80 >> bit)) row[b * 8 + bit] = color;
    }
  }
}

void THangul::TextOut(TOrv2Image* target, int32_t x, int32_t y, std::string_view text) {
  if (target == nullptr) return;
  const int32_t w = target->Width();
  const int32_t h = target->Height();
  if (w <= 0 || h <= 0) return;
  uint16_t* bits = target->Bits();
  // The comparison is strict, so a row must remain below the glyph: at height 17 only y = 0 fits.
  // The width tests below work the same way, which is why BitmapTextRenderer makes its work
  // picture one pixel larger.
  const bool rows_fit = y >= 0 && static_cast<int64_t>(y) + 16 < h;
  int64_t pen = x;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<uint8_t>(text[i]);
    if (lead < 0x80) {
      if (rows_fit && pen >= 0 && pen + 8 < w) {
        std::memcpy(eng_work_.data(), eng_.data() + lead * kEngGlyphBytes, kEngGlyphBytes);
        DrawGlyph(bits, w, h, static_cast<int32_t>(pen), y, eng_work_.data(), 1);
      }
      pen += 8;
      continue;
    }
    // A lead byte at the very end has no second byte: it takes its cell and draws nothing.
    if (i + 1 < text.size()) {
      // The second byte is consumed whatever its value, and the pen moves 16 even when the pair
      // has no glyph, so later characters keep their places.
      const auto trail = static_cast<uint8_t>(text[++i]);
      const JohabParts parts = SplitJohab(JohabOf(lead * 256u + trail));
      if (rows_fit && pen >= 0 && pen + 16 < w) {
        ComposeSyllable(parts);
        DrawGlyph(bits, w, h, static_cast<int32_t>(pen), y, han_work_.data(), 2);
      }
    }
    pen += 16;
  }
}

}  // namespace vh
