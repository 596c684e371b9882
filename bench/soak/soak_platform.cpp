/*
 * Checks the outgoing stream by running the bytes the socket accepted through the frame decoder
 * and comparing each finished message with the front of a queue. Expect must come before the
 * matching write, or the message counts among the others.
 */
#include "soak_platform.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>

#include "net/frame_codec.h"

namespace vh::soak {

void WatchedSocket::Expect(const uint8_t* bytes, int length) {
  std::vector<uint8_t> padded(bytes, bytes + length);
  // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 3 = 6, and 3 stay 3.
  padded.resize((padded.size() + 2) / 3 * 3, 0);
  expected_.push_back(std::move(padded));
}

int WatchedSocket::Write(const void* src, int n) {
  const int taken = PosixClientSocket::Write(src, n);
  if (taken <= 0) return taken;
  bytes_written_ += static_cast<uint64_t>(taken);
  const auto* chars = static_cast<const uint8_t*>(src);
  for (int i = 0; i < taken; ++i) {
    // frame_ keeps its characters between calls, so a frame split over two writes still decodes.
    if (!AddFrameChar(frame_, chars[i])) continue;
    TComData message;
    DecodeFrame(frame_, message);
    ClearFrame(frame_);
    const auto* begin = message.Data.data();
    if (!expected_.empty() && expected_.front().size() == static_cast<size_t>(message.Len) &&
        std::equal(expected_.front().begin(), expected_.front().end(), begin)) {
      expected_.pop_front();
      ++matched_;
    } else {
      // The front entry stays queued, so one lost message leaves those behind it unmatched too.
      ++others_;
    }
  }
  return taken;
}

int WatchedSocket::Read(void* dest, int n) {
  const int got = PosixClientSocket::Read(dest, n);
  if (got > 0) bytes_read_ += static_cast<uint64_t>(got);
  return got;
}

bool SoakPlatform::WaitEvent(InputEvent&, int timeout_ms) {
  // Zero returns at once, and a negative value must not reach poll, which would block forever.
  if (timeout_ms > 0) poll(nullptr, 0, timeout_ms);
  return false;
}

uint64_t ResidentKilobytes() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  unsigned long long size = 0, resident = 0;
  const int got = std::fscanf(f, "%llu %llu", &size, &resident);
  std::fclose(f);
  if (got != 2) return 0;
  return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

}  // namespace vh::soak
