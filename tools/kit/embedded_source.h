#pragma once
// What the build tools that store generated files in the program (vh-embed-effects,
// vh-embed-pictures) share: the byte arrays of the source file they write, and the writing.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace vh::kit {

// "constexpr uint8_t NAME[] = {...};" holding the bytes, 24 a line.
inline std::string ByteArray(std::string_view name, std::span<const uint8_t> bytes) {
  std::string text = "constexpr uint8_t " + std::string(name) + "[] = {";
  for (size_t i = 0; i < bytes.size(); ++i) {
    text += (i % 24 == 0 ? "\n    " : " ") + std::to_string(bytes[i]) + ",";
  }
  text += "\n};\n\n";
  return text;
}

// Writes text to path through a temporary file renamed over it, so that an interrupted build
// never leaves half a source file behind; false, with the reason on standard error, on failure.
inline bool WriteSourceFile(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".part";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  const bool written = out != nullptr &&
                       std::fwrite(text.data(), 1, text.size(), out) == text.size() &&
                       std::fclose(out) == 0;
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::perror(path.c_str());
    return false;
  }
  return true;
}

}  // namespace vh::kit
