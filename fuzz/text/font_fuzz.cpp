// The two bitmap fonts and the code table, read from arbitrary files, then text drawn with
// them into images of several sizes and at positions around the edges. The input is a flag
// byte (bit i set: file i is missing), three 16-bit lengths, the files ("Han.Fnt", "Eng.Fnt",
// "WinToSan.Tbl") as long as given or as much as is left, and the text drawn.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/memory_file_source.h"
#include "gfx/orv2_image.h"
#include "platform/dialogs.h"
#include "text/hangul.h"

namespace {

class QuietDialogs : public vh::Dialogs {
 public:
  void MessageBox(const std::string&, const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 7) return 0;
  const uint8_t flags = data[0];
  size_t at = 7;
  vh::MemoryFileSource files;
  vh::THangul hangul;
  const std::string names[3] = {hangul.HanFont, hangul.EngFont, hangul.FontTbl};
  for (int i = 0; i < 3; ++i) {
    const size_t want = static_cast<size_t>(data[1 + 2 * i] | (data[2 + 2 * i] << 8));
    const size_t n = std::min(want, size - at);
    if ((flags & (1 << i)) == 0)
      files.Put(names[i], std::vector<uint8_t>(data + at, data + at + n));
    at += n;
  }
  QuietDialogs dialogs;
  hangul.Loaded(files, dialogs);
  const std::string_view text(reinterpret_cast<const char*>(data + at), size - at);

  static vh::TOrv2Image wide(96, 40);
  static vh::TOrv2Image narrow(17, 16);
  hangul.SetColor(flags * 0x0101u);
  for (int32_t x : {-9, 0, 3}) hangul.TextOut(wide, x, 1, text);
  hangul.TextOut(wide, 80, 23, text);  // the last row that still fits whole
  hangul.TextOut(wide, 0, 24, text);   // a row that does not
  hangul.TextOut(narrow, 0, -1, text);
  hangul.TextOut(narrow, 1, 0, text);
  hangul.TextOut(nullptr, 0, 0, text);
  return 0;
}
