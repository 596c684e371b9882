#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vh::tool {

// A JSON string literal of code page 949 text (shown as UTF-8).
std::string JsonString(std::string_view cp949);
// A JSON array of code page 949 texts.
std::string JsonStrings(const std::vector<std::string>& cp949);

// A whole host file; nullopt when it is not a plain file or cannot be read, with the reason
// in error when given ("is a folder", the system's text).
std::optional<std::vector<uint8_t>> ReadHostFile(const std::string& path,
                                                 std::string* error = nullptr);
bool WriteHostFile(const std::string& path, const std::vector<uint8_t>& bytes);

// The file name part of a host path, and its extension in lower case with the dot.
std::string BaseName(const std::string& path);
std::string LowerExtension(const std::string& path);

}  // namespace vh::tool
