#pragma once
#include "net/frm_sockets.h"
#include "platform/clock.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace vh {

// --record FILE: every message from the server, with the milliseconds since the first one, in
// the file varnholt-server --replay plays back to a client at the same pace. Lines after the
// first ("varnholt recording 1") are "<ms> <hex bytes>". What the client sends is not kept.
// Messages are handed on to the trace given (--trace), if any.
class MessageRecorder : public MessageTrace {
 public:
  MessageRecorder(Clock& clock, MessageTrace* next) : clock_(clock), next_(next) {}
  ~MessageRecorder() override;
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  // Creates the file (replacing an old one); false with the reason.
  bool Open(const std::string& path, std::string& error);
  void Received(const uint8_t* bytes, int length) override;
  void Sent(const uint8_t* bytes, int length) override;

 private:
  Clock& clock_;
  MessageTrace* next_;
  std::FILE* file_ = nullptr;
  bool started_ = false;
  uint32_t first_ = 0;
};

}  // namespace vh
