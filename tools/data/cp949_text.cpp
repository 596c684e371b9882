#include "cp949_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>

namespace vh::tool {

namespace {

// One conversion descriptor per call; the tool converts little text.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much as it can; returns false at the first byte it cannot, with in and out
  // advanced up to it.
  bool Convert(std::string_view& in, std::string& out) {
    char buffer[256];
    while (!in.empty()) {
      char* src = const_cast<char*>(in.data());
      size_t src_left = in.size();
      char* dst = buffer;
      size_t dst_left = sizeof buffer;
      const size_t r = iconv(cd_, &src, &src_left, &dst, &dst_left);
      out.append(buffer, static_cast<size_t>(dst - buffer));
      in.remove_prefix(in.size() - src_left);
      if (r == static_cast<size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::string Cp949ToUtf8(std::string_view text) {
  Converter conv("UTF-8", "CP949");
  std::string out;
  if (!conv.ok()) return std::string(text);
  while (!conv.Convert(text, out)) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[0]));
    out += escape;
    text.remove_prefix(1);
  }
  return out;
}

std::optional<std::string> Utf8ToCp949(std::string_view text) {
  Converter conv("CP949", "UTF-8");
  std::string out;
  if (!conv.ok() || !conv.Convert(text, out)) return std::nullopt;
  return out;
}

}  // namespace vh::tool
