#include "server/options/recording.h"

#include <charconv>
#include <cstdint>
#include <sstream>

#include "net/frame_codec.h"
#include "server/options/script_steps.h"

namespace vh::server {

namespace {

constexpr const char* kHeader = "varnholt recording 1";

}  // namespace

bool ParseRecording(const std::string& text, std::vector<RecordedMessage>& messages,
                    std::string& error) {
  messages.clear();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  auto bad = [&](const char* what) {
    error = "recording line " + std::to_string(number) + ": " + what;
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1) {
      if (line != kHeader) return bad("not a recording of the client's --record");
      continue;
    }
    if (line.empty()) continue;
    const size_t blank = line.find(' ');
    if (blank == std::string::npos) return bad("expected '<ms> <hex>'");
    RecordedMessage m;
    const auto result = std::from_chars(line.data(), line.data() + blank, m.at_ms);
    if (result.ec != std::errc() || result.ptr != line.data() + blank) return bad("bad time");
    if (!messages.empty() && m.at_ms < messages.back().at_ms) return bad("time goes back");
    // Times are compared as signed 32-bit differences: past about 24 days they would wrap.
    if (m.at_ms > static_cast<uint32_t>(INT32_MAX)) return bad("time too far");
    if (!ParseHex(line.substr(blank + 1), m.bytes) || m.bytes.empty()) {
      return bad("bad message bytes");
    }
    if (m.bytes.size() > static_cast<size_t>(kMaxMessageBytes)) return bad("message too long");
    messages.push_back(std::move(m));
  }
  if (number == 0) return bad("empty file");
  return true;
}

}  // namespace vh::server
