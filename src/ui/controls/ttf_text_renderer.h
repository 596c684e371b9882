#pragma once
#include "ui/toolkit/text_renderer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vh {

// The Korean font the toolkit's text is drawn in unless a setting names another.
inline constexpr const char* kDefaultFontFamily = "NanumGothic";
// Environment variable naming another font: a family name, or a path to a font file.
inline constexpr const char* kFontEnvironmentVariable = "VH_FONT";

// Path of the font file fontconfig picks for a family among the faces that cover Hangul (the
// family itself when it does, else the nearest Korean face); nullopt when no font installed
// covers Hangul.
std::optional<std::string> FindFontFile(const std::string& family);

// Draws code page 949 text with a TrueType font through FreeType, anti-aliased into 5-5-5
// pixels. Every character is converted to Unicode once and its glyph rendered once per pixel
// height and weight; drawing a text already seen allocates nothing. The font's face name is
// ignored (one face serves every control); Font::height is an em of that many pixels (a
// Windows height of -N), made smaller where the font's ascent + descent would not fit in that
// height, so a text measured as h pixels high draws its ink within those h rows. Font::bold
// emboldens the outlines. Characters the font lacks draw as its missing glyph. Only faces that
// hold Korean are taken.
class TtfTextRenderer : public TextRenderer {
 public:
  // The font of the VH_FONT setting (a file path or a family), else kDefaultFontFamily or the
  // nearest face that covers Hangul; null when none does (the caller falls back to the bitmap
  // fonts). Logs which it took (shown with --verbose).
  static std::unique_ptr<TtfTextRenderer> CreateConfigured();
  static std::unique_ptr<TtfTextRenderer> CreateForFamily(const std::string& family);
  static std::unique_ptr<TtfTextRenderer> CreateFromFile(const std::string& path);
  ~TtfTextRenderer() override;
  TtfTextRenderer(const TtfTextRenderer&) = delete;
  TtfTextRenderer& operator=(const TtfTextRenderer&) = delete;

  const std::string& font_path() const { return path_; }

  Size Measure(const Font& font, std::string_view cp949) override;
  void Draw(Surface16 target, const Rect& clip, int x, int y, const Font& font,
            std::string_view cp949, uint16_t color) override;

 private:
  struct Glyph {
    int left = 0;  // from the pen position to the bitmap's first column
    int top = 0;   // from the baseline up to the bitmap's first row
    int width = 0;
    int rows = 0;
    int advance = 0;
    std::vector<uint8_t> coverage;  // width x rows, 0..255
  };
  // The em a font height is drawn at, and the line it then takes.
  struct Fit {
    int em = 0;
    int ascender = 0;
    int line_height = 0;
  };
  struct Library;

  TtfTextRenderer(std::unique_ptr<Library> library, std::string path);
  bool UseSize(int em);
  const Fit& FitFor(const Font& font);
  const Glyph& GlyphFor(const Fit& fit, bool bold, uint16_t code);

  std::unique_ptr<Library> library_;
  std::string path_;
  int current_size_ = 0;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  std::unordered_map<int, Fit> fits_;
};

}  // namespace vh
