#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vh::server {

inline constexpr int kDefaultExpectTimeoutMs = 10000;

// One line of a server script.
struct ScriptStep {
  enum class Kind {
    kSend,      // send <hex>: a message, framed by the server
    kSendRaw,   // sendraw <hex>: bytes put on the wire as they are
    kWait,      // wait <ms>
    kExpect,    // expect <type> [<timeout ms>]: until a message of that type has arrived
    kClose,     // close: send what is queued, then close the connection
    kCloseMid,  // closemid [<hex>]: half the frame of a message, then close
    kAuto,      // auto on|off: the default answers (52 -> 253)
  };
  Kind kind = Kind::kSend;
  std::vector<uint8_t> bytes;
  int value = 0;       // milliseconds for wait, the type for expect, 0/1 for auto
  int timeout_ms = 0;  // expect's limit
  int line = 0;
};

// "02 0a00" -> {2, 10, 0}; blanks between digit pairs are allowed. False on odd or bad digits.
bool ParseHex(const std::string& text, std::vector<uint8_t>& out);
std::string ToHex(const uint8_t* bytes, int length);

bool ParseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error);

// A decimal number in low..high, the whole text; false otherwise (out is then unchanged).
bool ParseInt(const std::string& text, int low, int high, int& out);

}  // namespace vh::server
