// Encode and decode throughput of the frame codec on 3 KB messages, against two well-known
// base64 codecs on the same bytes in the same run.
#include "net/frame_codec.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <random>
#include <vector>

// The C library's headers do not declare C linkage themselves.
extern "C" {
#include <b64/cdecode.h>
#include <b64/cencode.h>
}

namespace {

// Six benchmarks run over one shared message: the frame codec, OpenSSL's block functions and
// libb64 each encode it and decode it back. The decoders prepare their encoded text once before
// the timed loop, so only decoding is measured. All six report raw message bytes, not encoded
// characters, so their rates compare directly. The length is a multiple of 3, so base64 gives 3069
// / 3 * 4 = 4092 characters with no padding.
constexpr int kMessageBytes = 3069;  // the largest message a frame carries

// Built on the first call and kept for the rest of the run; the fixed seed gives the same bytes
// every time, and the cast keeps the low 8 bits of each draw.
const std::vector<uint8_t>& Message() {
  static const std::vector<uint8_t> bytes = [] {
    std::vector<uint8_t> b(kMessageBytes);
    std::mt19937 rng(1);
    for (auto& x : b) x = static_cast<uint8_t>(rng());
    return b;
  }();
  return bytes;
}

void BM_FrameEncode(benchmark::State& state) {
  vh::TComData source;
  source.Len = kMessageBytes;
  std::copy(Message().begin(), Message().end(), source.Data.begin());
  vh::TComData frame;
  for (auto _ : state) {
    vh::EncodeMessage(source, frame);
    // Together with the clobber below, this makes the compiler treat the output as read, so the
    // encoder's writes cannot be dropped as dead.
    benchmark::DoNotOptimize(frame.Data.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kMessageBytes);
}
BENCHMARK(BM_FrameEncode);

void BM_FrameDecode(benchmark::State& state) {
  vh::TComData source;
  source.Len = kMessageBytes;
  std::copy(Message().begin(), Message().end(), source.Data.begin());
  vh::TComData frame;
  vh::EncodeMessage(source, frame);
  frame.Len -= 1;  // as the accumulator holds it: up to the "."
  vh::TComData message;
  for (auto _ : state) {
    vh::DecodeFrame(frame, message);
    benchmark::DoNotOptimize(message.Data.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kMessageBytes);
}
BENCHMARK(BM_FrameDecode);

void BM_OpenSslEncode(benchmark::State& state) {
  // Four characters for every 3 bytes make 4092; the spare 8 leave room for the terminating NUL
  // that EVP_EncodeBlock writes.
  std::vector<uint8_t> out(kMessageBytes / 3 * 4 + 8);
  for (auto _ : state) {
    benchmark::DoNotOptimize(EVP_EncodeBlock(out.data(), Message().data(), kMessageBytes));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kMessageBytes);
}
BENCHMARK(BM_OpenSslEncode);

void BM_OpenSslDecode(benchmark::State& state) {
  std::vector<uint8_t> text(kMessageBytes / 3 * 4 + 8);
  const int n = EVP_EncodeBlock(text.data(), Message().data(), kMessageBytes);
  std::vector<uint8_t> out(kMessageBytes + 8);
  for (auto _ : state) {
    benchmark::DoNotOptimize(EVP_DecodeBlock(out.data(), text.data(), n));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kMessageBytes);
}
BENCHMARK(BM_OpenSslDecode);

void BM_LibB64Encode(benchmark::State& state) {
  std::vector<char> out(kMessageBytes * 2 + 16);
  for (auto _ : state) {
    // The state carries leftover bits from call to call, so it is set up anew for each message.
    base64_encodestate s;
    base64_init_encodestate(&s);
    int n = base64_encode_block(reinterpret_cast<const char*>(Message().data()), kMessageBytes,
                                out.data(), &s);
    // Finishes the text right after the n characters already written, so n ends as the length of
    // both parts.
    n += base64_encode_blockend(out.data() + n, &s);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kMessageBytes);
}
BENCHMARK(BM_LibB64Encode);

void BM_LibB64Decode(benchmark::State& state) {
  std::vector<char> text(kMessageBytes * 2 + 16);
  base64_encodestate es;
  base64_init_encodestate(&es);
  int n = base64_encode_block(reinterpret_cast<const char*>(Message().data()), kMessageBytes,
                              text.data(), &es);
  n += base64_encode_blockend(text.data() + n, &es);
  std::vector<char> out(kMessageBytes + 16);
  for (auto _ : state) {
    base64_decodestate s;
    base64_init_decodestate(&s);
    benchmark::DoNotOptimize(base64_decode_block(text.data(), n, out.data(), &s));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kMessageBytes);
}
BENCHMARK(BM_LibB64Decode);

}  // namespace

BENCHMARK_MAIN();
