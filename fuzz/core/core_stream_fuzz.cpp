// Feeds arbitrary server bytes through the framer, the decoder and the dispatcher of a whole
// client (null subsystems, fake platform). The first byte chooses the form of the input:
// even - raw bytes on the wire; odd - a list of messages (16-bit length, bytes), each encoded
// into a frame, so the dispatcher sees arbitrary message contents.
#include "core/client.h"
#include "net/frame_codec.h"
#include "platform/fake/fake_platform.h"
#include "ui/toolkit/desktop.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

std::vector<uint8_t> AsFrames(const uint8_t* data, size_t size) {
  std::vector<uint8_t> wire;
  size_t at = 0;
  while (at + 2 <= size) {
    size_t n = static_cast<size_t>(data[at] | (data[at + 1] << 8)) % (vh::kMaxMessageBytes + 1);
    at += 2;
    if (n > size - at) n = size - at;
    vh::TComData message;
    for (size_t i = 0; i < n; ++i) message.Data[i] = data[at + i];
    message.Len = static_cast<int32_t>(n);
    at += n;
    vh::TComData frame;
    vh::EncodeMessage(message, frame);
    wire.insert(wire.end(), frame.Data.begin(), frame.Data.begin() + frame.Len);
  }
  return wire;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  vh::FakePlatform platform;
  vh::DataFolder folder("/nonexistent-varnholt-data");
  vh::ClientOptions options;
  vh::Desktop desktop;
  vh::Client client(platform, folder, options, desktop);
  client.Start();
  client.loop().RunOnce();  // the connect completes
  if (data[0] % 2 == 0) {
    platform.fake_socket.PushIncoming(std::vector<uint8_t>(data + 1, data + size));
  } else {
    platform.fake_socket.PushIncoming(AsFrames(data + 1, size - 1));
  }
  // Enough ticks to work off the receive ring at 4096 bytes per tick.
  for (int i = 0; i < 64 && client.loop().RunOnce(); ++i) {
  }
  return 0;
}
