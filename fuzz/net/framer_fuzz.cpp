// Arbitrary bytes through the frame accumulator and the decoder, as the receive path feeds
// them, and each decoded message back through the encoder.
#include "net/frame_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static vh::TComData frame;
  static vh::TComData message;
  static vh::TComData encoded;
  vh::ClearFrame(frame);
  for (size_t i = 0; i < size; ++i) {
    if (frame.Len > vh::kMaxFrameChars) std::abort();
    if (!vh::AddFrameChar(frame, data[i])) continue;
    if (frame.Data[frame.Len] != 0 || frame.Data[frame.Len - 1] != vh::kFrameEnd) std::abort();
    vh::DecodeFrame(frame, message);
    vh::ClearFrame(frame);
    if (message.Len % 3 != 0 || message.Len > vh::kMaxMessageBytes) std::abort();
    for (int k = message.Len; k < vh::kComDataSize; ++k) {
      if (message.Data[k] != 0) std::abort();
    }
    // A decoded message encodes to a frame that decodes to the same bytes.
    vh::EncodeMessage(message, encoded);
    encoded.Len -= 1;
    vh::TComData again;
    vh::DecodeFrame(encoded, again);
    if (again.Len != message.Len || again.Data != message.Data) std::abort();
  }
  return 0;
}
