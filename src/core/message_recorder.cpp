/*
 * Writes received messages to a text file as timed hex lines, passing both directions on to an
 * optional next trace. Open must succeed before anything is recorded; until then Received only
 * forwards.
 */
#include "core/message_recorder.h"

#include <cerrno>
#include <cstring>

namespace vh {

MessageRecorder::~MessageRecorder() {
  if (file_ != nullptr) std::fclose(file_);
}

bool MessageRecorder::Open(const std::string& path, std::string& error) {
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  std::fputs("varnholt recording 1\n", file_);
  std::fflush(file_);
  return true;
}

void MessageRecorder::Received(const uint8_t* bytes, int length) {
  if (next_ != nullptr) next_->Received(bytes, length);
  if (file_ == nullptr) return;
  const uint32_t now = clock_.Now();
  if (!started_) {
    started_ = true;
    first_ = now;
  }
  // Times count from the first message, so it gets 0; unsigned subtraction stays right when the
  // clock wraps.
  std::fprintf(file_, "%u ", static_cast<unsigned>(now - first_));
  static const char kDigits[] = "0123456789abcdef";
  for (int i = 0; i < length; ++i) {
    // High digit first: byte 47 becomes 2f.
    std::fputc(kDigits[bytes[i] >> 4], file_);
    std::fputc(kDigits[bytes[i] & 15], file_);
  }
  std::fputc('\n', file_);
  // Flushed at once: a bug report is most often wanted from a client that crashed or hung.
  std::fflush(file_);
}

void MessageRecorder::Sent(const uint8_t* bytes, int length) {
  if (next_ != nullptr) next_->Sent(bytes, length);
}

}  // namespace vh
