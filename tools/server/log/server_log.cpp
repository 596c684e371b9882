#include "server/log/server_log.h"

#include <cstdio>

namespace vh::server {

namespace {

LogSink g_sink = nullptr;
void* g_context = nullptr;

}  // namespace

void Log(LogLevel level, std::string_view text) {
  std::string line = "<" + std::to_string(static_cast<int>(level)) + ">";
  // The event's own text never holds a line break; one in it would start a line the journal
  // takes for another event.
  for (const char c : text) line += (c == '\n' || c == '\r') ? ' ' : c;
  if (g_sink != nullptr) {
    g_sink(line, g_context);
    return;
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

std::string Quoted(std::string_view text) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b >= 0x20 && b < 0x7F) {
      out += c;
    } else {
      out += "\\x";
      out += kDigits[b >> 4];
      out += kDigits[b & 15];
    }
  }
  out += '"';
  return out;
}

void SetLogSink(LogSink sink, void* context) {
  g_sink = sink;
  g_context = context;
}

}  // namespace vh::server
