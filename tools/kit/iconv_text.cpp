/*
 * Converts text between character sets through iconv, either a whole UTF-8 string at once or one
 * two-byte code at a time. The string function opens and closes its own descriptor, while the
 * class keeps one from construction to destruction and reuses it for each code. Both report
 * failure through the return value.
 */
#include "kit/iconv_text.h"

#include <iconv.h>

#include <cstdint>
#include <vector>

namespace vh::kit {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(static_cast<intptr_t>(-1));

}  // namespace

std::optional<std::string> Utf8ToCp949(std::string_view utf8) {
  iconv_t cd = iconv_open("CP949", "UTF-8");
  if (cd == kNoConverter) return std::nullopt;
  std::string in(utf8);
  // Code page 949 takes at most two bytes a character, so this always suffices.
  std::vector<char> out(in.size() * 2 + 8);
  char* src = in.data();
  size_t src_left = in.size();
  char* dst = out.data();
  size_t dst_left = out.size();
  const size_t result = iconv(cd, &src, &src_left, &dst, &dst_left);
  iconv_close(cd);
  if (result == static_cast<size_t>(-1) || src_left != 0) return std::nullopt;
  return std::string(out.data(), out.size() - dst_left);
}

Cp949ToJohab::Cp949ToJohab() : cd_(iconv_open("JOHAB", "CP949")) {}

Cp949ToJohab::~Cp949ToJohab() {
  if (Ok()) iconv_close(static_cast<iconv_t>(cd_));
}

bool Cp949ToJohab::Ok() const {
  return static_cast<iconv_t>(cd_) != kNoConverter;
}

uint16_t Cp949ToJohab::Convert(uint16_t code) {
  if (!Ok()) return 0;
  char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  char out[8];
  char* src = in;
  size_t src_left = 2;
  char* dst = out;
  size_t dst_left = sizeof out;
  iconv_t cd = static_cast<iconv_t>(cd_);
  const size_t result = iconv(cd, &src, &src_left, &dst, &dst_left);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // reset the state after a failure
  // Anything but exactly two output bytes also counts as no Johab code.
  if (result == static_cast<size_t>(-1) || src_left != 0 || sizeof out - dst_left != 2) return 0;
  return static_cast<uint16_t>(static_cast<uint8_t>(out[0]) << 8 | static_cast<uint8_t>(out[1]));
}

}  // namespace vh::kit
