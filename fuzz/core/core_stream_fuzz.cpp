// Feeds arbitrary server bytes through the framer, the decoder and the dispatcher of a whole
// client (null subsystems, fake platform). The first byte chooses the form of the input:
// even - raw bytes on the wire; odd - a list of messages (16-bit length, bytes), each encoded
// into a frame, so the dispatcher sees arbitrary message contents.
#include "common/message_frames.h"
#include "core/client.h"
#include "platform/fake/fake_platform.h"
#include "ui/toolkit/desktop.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  vh::FakePlatform platform;
  vh::DataFolder folder("/nonexistent-varnholt-data");
  vh::ClientOptions options;
  vh::Desktop desktop;
  vh::Client client(platform, folder, options, desktop);
  client.Start();
  client.loop().RunOnce();  // the connect completes
  platform.fake_socket.PushIncoming(vh::fuzz::StreamInput(data, size));
  // Enough ticks to work off the receive ring at 4096 bytes per tick.
  for (int i = 0; i < 64 && client.loop().RunOnce(); ++i) {
  }
  return 0;
}
