#include "ui/controls/ttf_text_renderer.h"

#include "gfx/pixel_format.h"
#include "platform/cp949.h"
#include "platform/log.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cstdlib>

namespace vh {
namespace {

// Glyphs kept at most; the cache starts again when full (a panel's texts are few).
constexpr size_t kMaxCachedGlyphs = 8192;
// PixelSize clamps to these bounds, so a zero or negative height becomes 4. The upper bound also
// keeps the size well within the bits the glyph key leaves for it.
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 96;

// The first code point of a UTF-8 text; '?' when it is not well formed.
uint32_t FirstCodePoint(const std::string& utf8) {
  if (utf8.empty()) return '?';
  const auto b0 = static_cast<uint8_t>(utf8[0]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  uint32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    return '?';
  }
  // The length is checked first, so the loop never reads past a cut-off sequence.
  if (utf8.size() < static_cast<size_t>(extra) + 1) return '?';
  for (int i = 1; i <= extra; ++i) {
    const auto b = static_cast<uint8_t>(utf8[static_cast<size_t>(i)]);
    if ((b & 0xC0) != 0x80) return '?';
    // Each following byte adds six bits: EA B0 80 starts as 0x0A, becomes 0x2B0, then 0xAC00.
    cp = (cp << 6) | (b & 0x3F);
  }
  return cp;
}

// Walks code page 949 text one character at a time: a lead byte 0x81..0xFE with a byte after
// it makes one two-byte code, everything else one single-byte code.
template <typename Fn>
void ForEachCode(std::string_view cp949, Fn fn) {
  for (size_t i = 0; i < cp949.size();) {
    const auto lead = static_cast<uint8_t>(cp949[i]);
    // A lead byte at the very end has no partner and is passed on as a single code, which keeps
    // the read of i + 1 inside the text.
    if (lead >= 0x81 && lead <= 0xFE && i + 1 < cp949.size()) {
      fn(static_cast<uint16_t>(lead << 8 | static_cast<uint8_t>(cp949[i + 1])));
      i += 2;
    } else {
      fn(static_cast<uint16_t>(lead));
      ++i;
    }
  }
}

uint8_t Mix(int from, int to, int coverage) {
  // A weighted mean rounded to nearest by the 127: from 0 to 31 at coverage 128 gives (3968 + 127)
  // / 255 = 16. Coverage 0 gives exactly from, 255 exactly to.
  return static_cast<uint8_t>((to * coverage + from * (255 - coverage) + 127) / 255);
}

// Syllables from the start, the middle and the end of the Hangul block, and the jamo the
// composed text of the bitmap fonts never needs but the player's typing shows.
constexpr uint32_t kHangulProbes[] = {0xAC00, 0xB098, 0xD55C, 0xD7A3, 0x3131};

bool CoversHangul(FcCharSet* chars) {
  for (uint32_t cp : kHangulProbes) {
    if (!FcCharSetHasChar(chars, cp)) return false;
  }
  return true;
}

bool FaceCoversHangul(FT_Face face) {
  for (uint32_t cp : kHangulProbes) {
    if (FT_Get_Char_Index(face, cp) == 0) return false;
  }
  return true;
}

}  // namespace

// Owns the FreeType handles; either may be null when CreateFromFile stops early. The face goes
// first, because FT_Done_FreeType destroys the faces still open and the handle would then be freed
// twice.
struct TtfTextRenderer::Library {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Library() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

std::optional<std::string> FindFontFile(const std::string& family) {
  // A configuration of our own, freed after the match: the font is looked up once.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) {
    FcConfigDestroy(config);
    return std::nullopt;
  }
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcLangSet* langs = FcLangSetCreate();
  if (langs != nullptr) {
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("ko"));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcLangSetDestroy(langs);
  }
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  // The best match may not be the family asked for, and may lack Hangul (fontconfig returns
  // its best guess, whatever it covers): the sorted list is walked for the first face that
  // covers the Korean syllables.
  FcResult result = FcResultNoMatch;
  FcFontSet* fonts = FcFontSort(config, pattern, FcFalse, nullptr, &result);
  FcPatternDestroy(pattern);
  std::optional<std::string> path;
  for (int i = 0; fonts != nullptr && i < fonts->nfont && !path; ++i) {
    FcPattern* font = fonts->fonts[i];
    FcCharSet* chars = nullptr;
    FcChar8* file = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !CoversHangul(chars) ||
        FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr)
      continue;
    path = reinterpret_cast<const char*>(file);
  }
  if (fonts != nullptr) FcFontSetDestroy(fonts);
  FcConfigDestroy(config);
  return path;
}

std::unique_ptr<TtfTextRenderer> TtfTextRenderer::CreateConfigured() {
  const char* setting = std::getenv(kFontEnvironmentVariable);
  std::unique_ptr<TtfTextRenderer> renderer;
  if (setting != nullptr && setting[0] != '\0') {
    const std::string named = setting;
    renderer =
        named.find('/') != std::string::npos ? CreateFromFile(named) : CreateForFamily(named);
    if (!renderer) {
      Log(LogLevel::kWarning, "%s=%s: no font with Korean glyphs found there",
          kFontEnvironmentVariable, setting);
    }
  }
  if (!renderer) renderer = CreateForFamily(kDefaultFontFamily);
  if (renderer) {
    Log(LogLevel::kInfo, "text font: %s", renderer->font_path().c_str());
  } else {
    Log(LogLevel::kInfo, "text font: none covers Hangul; the panels use the bitmap fonts");
  }
  return renderer;
}

std::unique_ptr<TtfTextRenderer> TtfTextRenderer::CreateForFamily(const std::string& family) {
  const std::optional<std::string> path = FindFontFile(family);
  if (!path) return nullptr;
  return CreateFromFile(*path);
}

std::unique_ptr<TtfTextRenderer> TtfTextRenderer::CreateFromFile(const std::string& path) {
  auto library = std::make_unique<Library>();
  if (FT_Init_FreeType(&library->library) != 0) return nullptr;
  if (FT_New_Face(library->library, path.c_str(), 0, &library->face) != 0) return nullptr;
  if (FT_Select_Charmap(library->face, FT_ENCODING_UNICODE) != 0) return nullptr;
  // Korean would draw as boxes: the bitmap fonts serve better.
  if (!FaceCoversHangul(library->face)) return nullptr;
  return std::unique_ptr<TtfTextRenderer>(new TtfTextRenderer(std::move(library), path));
}

TtfTextRenderer::TtfTextRenderer(std::unique_ptr<Library> library, std::string path)
    : library_(std::move(library)), path_(std::move(path)) {}

// Defined here because unique_ptr needs the complete Library type to delete it.
TtfTextRenderer::~TtfTextRenderer() = default;

bool TtfTextRenderer::UseSize(int em) {
  if (em == current_size_) return true;
  if (FT_Set_Pixel_Sizes(library_->face, 0, static_cast<FT_UInt>(em)) != 0) return false;
  current_size_ = em;
  return true;
}

// The font's height is an em of that many pixels, and also the cell the text must fit: fonts
// put a different share of the em above and below the baseline, often more than the em in all,
// so the em shrinks until ascent + descent (the emboldening's growth included) fits the cell.
const TtfTextRenderer::Fit& TtfTextRenderer::FitFor(const Font& font) {
  const int cell = std::clamp(font.height, kMinPixelSize, kMaxPixelSize);
  const int key = cell * 2 + (font.bold ? 1 : 0);
  const auto found = fits_.find(key);
  if (found != fits_.end()) return found->second;
  Fit fit;
  for (int em = cell; em >= kMinPixelSize; --em) {
    if (!UseSize(em)) continue;
    const FT_Size_Metrics& sm = library_->face->size->metrics;
    // Emboldening widens every stroke by em / 24 each way (FT_GlyphSlot_Embolden).
    const int grow = font.bold ? (em + 23) / 24 : 0;
    const int ascender = static_cast<int>((sm.ascender + 63) >> 6) + grow;
    const int descender = static_cast<int>((-sm.descender + 63) >> 6) + grow;
    fit = {em, ascender, ascender + descender};
    if (fit.line_height <= cell) break;
  }
  return fits_[key] = fit;
}

const TtfTextRenderer::Glyph& TtfTextRenderer::GlyphFor(const Fit& fit, bool bold, uint16_t code) {
  const uint32_t key =
      static_cast<uint32_t>(fit.em) << 17 | static_cast<uint32_t>(bold) << 16 | code;
  const auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found->second;
  if (glyphs_.size() >= kMaxCachedGlyphs) glyphs_.clear();
  Glyph& glyph = glyphs_[key];
  std::string bytes;
  if (code > 0xFF) bytes.push_back(static_cast<char>(code >> 8));
  bytes.push_back(static_cast<char>(code & 0xFF));
  const uint32_t cp = FirstCodePoint(Cp949ToUtf8(bytes));
  FT_Face face = library_->face;
  if (!UseSize(fit.em) || FT_Load_Char(face, cp, FT_LOAD_DEFAULT) != 0) return glyph;
  if (bold) FT_GlyphSlot_Embolden(face->glyph);
  glyph.advance = static_cast<int>((face->glyph->advance.x + 63) >> 6);
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
  glyph.left = face->glyph->bitmap_left;
  glyph.top = face->glyph->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.rows));
  for (int row = 0; row < glyph.rows; ++row) {
    const unsigned char* src = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
    std::copy_n(src, glyph.width, glyph.coverage.data() + static_cast<size_t>(row) * glyph.width);
  }
  // A glyph reaching past the font's ascent or descent (rare: marks, some symbols) is kept
  // inside the line rather than drawn outside the cell the text was measured for.
  const int above = glyph.top - fit.ascender;
  if (above > 0) glyph.top -= above;
  const int below = glyph.rows - glyph.top - (fit.line_height - fit.ascender);
  if (below > 0) glyph.top += std::min(below, fit.ascender - glyph.top);
  return glyph;
}

Size TtfTextRenderer::Measure(const Font& font, std::string_view cp949) {
  if (cp949.empty()) return {};
  const Fit& fit = FitFor(font);
  int width = 0;
  ForEachCode(cp949, [&](uint16_t code) { width += GlyphFor(fit, font.bold, code).advance; });
  return {width, fit.line_height};
}

void TtfTextRenderer::Draw(Surface16 target, const Rect& clip, int x, int y, const Font& font,
                           std::string_view cp949, uint16_t color) {
  const Rect area = clip.Intersected({0, 0, std::max(target.width, 0), std::max(target.height, 0)});
  if (target.pixels == nullptr || area.Empty() || cp949.empty()) return;
  const Fit& fit = FitFor(font);
  const int baseline = y + fit.ascender;
  const int r = (color >> 10) & 31, g = (color >> 5) & 31, b = color & 31;
  int pen = x;
  ForEachCode(cp949, [&](uint16_t code) {
    const Glyph& glyph = GlyphFor(fit, font.bold, code);
    const Rect placed{pen + glyph.left, baseline - glyph.top, glyph.width, glyph.rows};
    const Rect visible = placed.Intersected(area);
    pen += glyph.advance;
    if (visible.Empty()) return;
    for (int ty = visible.y; ty < visible.Bottom(); ++ty) {
      const uint8_t* cover =
          glyph.coverage.data() + static_cast<size_t>(ty - placed.y) * glyph.width;
      uint16_t* row = target.Row(ty);
      for (int tx = visible.x; tx < visible.Right(); ++tx) {
        const int c = cover[tx - placed.x];
        if (c == 0) continue;
        const uint16_t d = row[tx];
        row[tx] = c == 255 ? color
                           : RGB555(Mix((d >> 10) & 31, r, c), Mix((d >> 5) & 31, g, c),
                                    Mix(d & 31, b, c));
      }
    }
  });
}

}  // namespace vh
