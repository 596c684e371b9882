/*
 * Turns code page 949 text into JSON literals, reads and writes whole files in binary, and cuts
 * names and extensions out of paths. File failures come back as nullopt or false, and nothing is
 * printed here.
 */
#include "tool_output.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "cp949_text.h"

namespace vh::tool {

std::string JsonString(std::string_view cp949) {
  const std::string utf8 = Cp949ToUtf8(cp949);
  std::string out = "\"";
  for (char c : utf8) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

std::string JsonStrings(const std::vector<std::string>& cp949) {
  std::string out = "[";
  for (size_t i = 0; i < cp949.size(); ++i) {
    if (i) out += ", ";
    out += JsonString(cp949[i]);
  }
  return out + "]";
}

std::optional<std::vector<uint8_t>> ReadHostFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return bytes;
}

bool WriteHostFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // Flushing first brings out errors that buffering would otherwise hide until the destructor,
  // where they would be lost.
  return static_cast<bool>(file.flush());
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string LowerExtension(const std::string& path) {
  const std::string base = BaseName(path);
  // Searching only the base name keeps a dot in a folder name from counting: "a.b/MAP" has no
  // extension, "a.b/MAP.Dat" gives ".dat".
  const size_t dot = base.find_last_of('.');
  if (dot == std::string::npos) return std::string();
  std::string ext = base.substr(dot);
  for (char& c : ext) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return ext;
}

}  // namespace vh::tool
