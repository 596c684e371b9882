#include "ui/controls/ttf_text_renderer.h"

#include "gfx/pixel_format.h"
#include "platform/cp949.h"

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
  if (utf8.size() < static_cast<size_t>(extra) + 1) return '?';
  for (int i = 1; i <= extra; ++i) {
    const auto b = static_cast<uint8_t>(utf8[static_cast<size_t>(i)]);
    if ((b & 0xC0) != 0x80) return '?';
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
    if (lead >= 0x81 && lead <= 0xFE && i + 1 < cp949.size()) {
      fn(static_cast<uint16_t>(lead << 8 | static_cast<uint8_t>(cp949[i + 1])));
      i += 2;
    } else {
      fn(static_cast<uint16_t>(lead));
      ++i;
    }
  }
}

int PixelSize(const Font& font) {
  return std::clamp(font.height, kMinPixelSize, kMaxPixelSize);
}

uint8_t Mix(int from, int to, int coverage) {
  return static_cast<uint8_t>((to * coverage + from * (255 - coverage) + 127) / 255);
}

}  // namespace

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
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) {
    FcConfigDestroy(config);
    return std::nullopt;
  }
  std::optional<std::string> path;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
    path = reinterpret_cast<const char*>(file);
  }
  FcPatternDestroy(match);
  FcConfigDestroy(config);
  return path;
}

std::unique_ptr<TtfTextRenderer> TtfTextRenderer::CreateConfigured() {
  const char* setting = std::getenv(kFontEnvironmentVariable);
  if (setting != nullptr && setting[0] != '\0') {
    const std::string named = setting;
    if (named.find('/') != std::string::npos) return CreateFromFile(named);
    return CreateForFamily(named);
  }
  return CreateForFamily(kDefaultFontFamily);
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
  return std::unique_ptr<TtfTextRenderer>(new TtfTextRenderer(std::move(library), path));
}

TtfTextRenderer::TtfTextRenderer(std::unique_ptr<Library> library, std::string path)
    : library_(std::move(library)), path_(std::move(path)) {}

TtfTextRenderer::~TtfTextRenderer() = default;

bool TtfTextRenderer::UseSize(const Font& font) {
  const int size = PixelSize(font);
  if (size == current_size_) return true;
  if (FT_Set_Pixel_Sizes(library_->face, 0, static_cast<FT_UInt>(size)) != 0) return false;
  current_size_ = size;
  return true;
}

TtfTextRenderer::Metrics TtfTextRenderer::MetricsFor(const Font& font) {
  const int size = PixelSize(font);
  const auto found = metrics_.find(size);
  if (found != metrics_.end()) return found->second;
  Metrics m;
  if (UseSize(font)) {
    const FT_Size_Metrics& sm = library_->face->size->metrics;
    m.ascender = static_cast<int>((sm.ascender + 63) >> 6);
    m.line_height = m.ascender + static_cast<int>((-sm.descender + 63) >> 6);
  }
  metrics_[size] = m;
  return m;
}

const TtfTextRenderer::Glyph& TtfTextRenderer::GlyphFor(const Font& font, uint16_t code) {
  const uint32_t key =
      static_cast<uint32_t>(PixelSize(font)) << 17 | static_cast<uint32_t>(font.bold) << 16 | code;
  const auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found->second;
  if (glyphs_.size() >= kMaxCachedGlyphs) glyphs_.clear();
  Glyph& glyph = glyphs_[key];
  std::string bytes;
  if (code > 0xFF) bytes.push_back(static_cast<char>(code >> 8));
  bytes.push_back(static_cast<char>(code & 0xFF));
  const uint32_t cp = FirstCodePoint(Cp949ToUtf8(bytes));
  FT_Face face = library_->face;
  if (!UseSize(font) || FT_Load_Char(face, cp, FT_LOAD_DEFAULT) != 0) return glyph;
  if (font.bold) FT_GlyphSlot_Embolden(face->glyph);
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
  return glyph;
}

Size TtfTextRenderer::Measure(const Font& font, std::string_view cp949) {
  if (cp949.empty()) return {};
  int width = 0;
  ForEachCode(cp949, [&](uint16_t code) { width += GlyphFor(font, code).advance; });
  return {width, MetricsFor(font).line_height};
}

void TtfTextRenderer::Draw(Surface16 target, const Rect& clip, int x, int y, const Font& font,
                           std::string_view cp949, uint16_t color) {
  const Rect area = clip.Intersected({0, 0, std::max(target.width, 0), std::max(target.height, 0)});
  if (target.pixels == nullptr || area.Empty() || cp949.empty()) return;
  const int baseline = y + MetricsFor(font).ascender;
  const int r = (color >> 10) & 31, g = (color >> 5) & 31, b = color & 31;
  int pen = x;
  ForEachCode(cp949, [&](uint16_t code) {
    const Glyph& glyph = GlyphFor(font, code);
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
