#include "server/log/server_log.h"

#include <cstdio>

#include "server/log/outside_text.h"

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
  return "\"" + LogText(text) + "\"";
}

void SetLogSink(LogSink sink, void* context) {
  g_sink = sink;
  g_context = context;
}

}  // namespace vh::server
