#include "server/options/script_steps.h"

#include <charconv>
#include <sstream>

namespace vh::server {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ParseInt(const std::string& text, int low, int high, int& out) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return false;
  if (value < low || value > high) return false;
  out = value;
  return true;
}

namespace {

std::string Rest(std::istringstream& in) {
  std::string rest;
  std::getline(in, rest);
  return rest;
}

}  // namespace

bool ParseHex(const std::string& text, std::vector<uint8_t>& out) {
  out.clear();
  int high = -1;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r') {
      if (high >= 0) return false;
      continue;
    }
    const int d = HexDigit(c);
    if (d < 0) return false;
    if (high < 0) {
      high = d;
    } else {
      out.push_back(static_cast<uint8_t>(high << 4 | d));
      high = -1;
    }
  }
  return high < 0;
}

std::string ToHex(const uint8_t* bytes, int length) {
  static const char kDigits[] = "0123456789abcdef";
  std::string s;
  s.reserve(static_cast<size_t>(length) * 2);
  for (int i = 0; i < length; ++i) {
    s += kDigits[bytes[i] >> 4];
    s += kDigits[bytes[i] & 15];
  }
  return s;
}

bool ParseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error) {
  steps.clear();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const auto hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream in(line);
    std::string word;
    if (!(in >> word)) continue;
    ScriptStep step;
    step.line = number;
    auto bad = [&](const char* what) {
      error = "script line " + std::to_string(number) + ": " + what;
      return false;
    };
    std::string arg, arg2;
    if (word == "send" || word == "sendraw" || word == "closemid") {
      step.kind = word == "send"      ? ScriptStep::Kind::kSend
                  : word == "sendraw" ? ScriptStep::Kind::kSendRaw
                                      : ScriptStep::Kind::kCloseMid;
      if (!ParseHex(Rest(in), step.bytes)) return bad("bad hex bytes");
      if (step.kind == ScriptStep::Kind::kSend && step.bytes.empty()) return bad("empty message");
      if (step.kind == ScriptStep::Kind::kCloseMid && step.bytes.empty()) {
        step.bytes = {1, 2, 3, 4, 5, 6};
      }
    } else if (word == "wait") {
      step.kind = ScriptStep::Kind::kWait;
      if (!(in >> arg) || !ParseInt(arg, 0, 3600000, step.value)) return bad("wait <ms>");
    } else if (word == "expect") {
      step.kind = ScriptStep::Kind::kExpect;
      if (!(in >> arg) || !ParseInt(arg, 0, 255, step.value)) return bad("expect <type 0..255>");
      step.timeout_ms = kDefaultExpectTimeoutMs;
      if (in >> arg2 && !ParseInt(arg2, 0, 3600000, step.timeout_ms)) {
        return bad("bad expect timeout");
      }
    } else if (word == "close") {
      step.kind = ScriptStep::Kind::kClose;
    } else if (word == "auto") {
      step.kind = ScriptStep::Kind::kAuto;
      if (!(in >> arg) || (arg != "on" && arg != "off")) return bad("auto on|off");
      step.value = arg == "on" ? 1 : 0;
    } else {
      return bad(("unknown command \"" + word + "\"").c_str());
    }
    steps.push_back(step);
  }
  return true;
}

}  // namespace vh::server
