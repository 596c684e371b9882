#include "platform/cp949.h"

#include "platform/log.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace vh {

namespace {

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Length of the UTF-8 sequence starting at text[0] when it is well formed (or cut short by the
// end of the text), else 1.
size_t Utf8SequenceLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  size_t length = lead < 0x80                    ? 1
                  : lead >= 0xF0 && lead <= 0xF4 ? 4
                  : lead >= 0xE0                 ? 3
                  : lead >= 0xC2 && lead <= 0xDF ? 2
                                                 : 0;
  if (length == 0) return 1;
  // A sequence cut short by the end of the text counts as one character.
  const size_t available = std::min(length, text.size());
  for (size_t i = 1; i < available; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
  }
  return available;
}

bool IsCp949Trail(unsigned char b) {
  return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || (b >= 0x81 && b <= 0xFE);
}

size_t Cp949SequenceLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead >= 0x81 && lead <= 0xFE && text.size() >= 2 &&
      IsCp949Trail(static_cast<unsigned char>(text[1]))) {
    return 2;
  }
  return 1;
}

// One open conversion per direction and thread, reused across calls.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      Log(LogLevel::kWarning, "no text conversion from %s to %s; non-ASCII text becomes '?'", from,
          to);
    }
  }
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  std::string Convert(std::string_view input, size_t (*char_length)(std::string_view)) {
    std::string out;
    if (IsAscii(input)) return std::string(input);
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      for (size_t i = 0; i < input.size();) {
        const size_t n = char_length(input.substr(i));
        out += static_cast<unsigned char>(input[i]) < 0x80 ? input[i] : '?';
        i += n;
      }
      return out;
    }
    if (ConvertRun(input, out)) return out;
    // Some text could not be converted. Where iconv stops after a bad sequence differs between
    // character sets (it may already have consumed it), so go through the text again one
    // character at a time: every character that does not convert becomes one '?'.
    out.clear();
    for (size_t pos = 0; pos < input.size();) {
      const size_t n = char_length(input.substr(pos));
      if (!ConvertRun(input.substr(pos, n), out)) out += '?';
      pos += n;
    }
    return out;
  }

 private:
  // Appends the conversion of the whole input; false (with out holding a partial result) when
  // some of it does not convert.
  bool ConvertRun(std::string_view input, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buffer[1024];
    char* in_ptr = const_cast<char*>(input.data());
    size_t in_left = input.size();
    while (in_left > 0) {
      char* out_ptr = buffer;
      size_t out_left = sizeof buffer;
      const size_t result = iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left);
      const int error = errno;
      out.append(buffer, static_cast<size_t>(out_ptr - buffer));
      if (result == static_cast<size_t>(-1) && error != E2BIG) return false;
    }
    char* out_ptr = buffer;
    size_t out_left = sizeof buffer;
    iconv(cd_, nullptr, nullptr, &out_ptr, &out_left);
    out.append(buffer, static_cast<size_t>(out_ptr - buffer));
    return true;
  }

  iconv_t cd_;
};

}  // namespace

std::string Utf8ToCp949(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  thread_local Converter converter("CP949", "UTF-8");
  return converter.Convert(utf8, &Utf8SequenceLength);
}

std::string Cp949ToUtf8(std::string_view cp949) {
  if (IsAscii(cp949)) return std::string(cp949);
  thread_local Converter converter("UTF-8", "CP949");
  return converter.Convert(cp949, &Cp949SequenceLength);
}

}  // namespace vh
