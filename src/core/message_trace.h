#pragma once
#include "net/frm_sockets.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace vh {

// --trace: one line per message in ("<-") and out ("->"): type, name and the bytes in hex.
// The password field of the log-on and create-account requests is masked.
class StderrMessageTrace : public MessageTrace {
 public:
  explicit StderrMessageTrace(std::FILE* out = stderr) : out_(out) {}
  void Received(const uint8_t* bytes, int length) override;
  void Sent(const uint8_t* bytes, int length) override;

 private:
  std::FILE* out_;
};

// The trace line without its line end, e.g. "-> 2 client version: 02 0a 00".
std::string FormatTraceLine(bool sent, const uint8_t* bytes, int length);

}  // namespace vh
