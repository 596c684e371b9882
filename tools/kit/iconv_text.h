#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vh::kit {

// Converts UTF-8 text to code page 949 with the system's iconv; nullopt when a character has
// no code page 949 form.
std::optional<std::string> Utf8ToCp949(std::string_view utf8);

// Converts one code page 949 two-byte code to Johab; 0 when the code is not valid code page 949.
class Cp949ToJohab {
 public:
  Cp949ToJohab();
  ~Cp949ToJohab();
  Cp949ToJohab(const Cp949ToJohab&) = delete;
  Cp949ToJohab& operator=(const Cp949ToJohab&) = delete;
  bool Ok() const;
  uint16_t Convert(uint16_t code);

 private:
  void* cd_;
};

}  // namespace vh::kit
