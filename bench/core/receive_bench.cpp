// The receiving road without the socket: 100,000 valid frames (place messages for characters
// that exist, ids spread over the whole list) go through the framer, the decoder and the
// client's dispatcher into a real object manager holding 100 or 3,000 characters. The cost a
// message at 3,000 objects is compared with the cost at 100.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/client.h"
#include "core/input_world.h"
#include "core/recording_world.h"
#include "net/frame_codec.h"
#include "platform/fake/fake_platform.h"
#include "platform/temp_folder.h"
#include "protocol/out_message.h"
#include "ui/toolkit/desktop.h"

namespace vh {
namespace {

constexpr int kMessages = 100000;
constexpr ObjectId kFirstId = 1000;

struct Receiver {
  explicit Receiver(int objects) : folder(temp.path()), world(platform.fake_clock) {
    Subsystems parts = recording.All();
    parts.manager = world.manager.get();
    client = std::make_unique<Client>(platform, folder, options, desktop, parts);
    for (int i = 0; i < objects; ++i)
      world.manager->AddCharacter("c", kFirstId + static_cast<ObjectId>(i), 2,
                                  static_cast<uint16_t>(i % 40), static_cast<uint16_t>(i / 40 % 40),
                                  {}, "c", {});
    // The frames, one after another as they arrive: place messages (type 28: id, direction,
    // cell) for ids taken all over the list.
    uint32_t seed = 7;
    for (int i = 0; i < kMessages; ++i) {
      seed = seed * 1103515245u + 12345u;
      const auto id =
          kFirstId + static_cast<ObjectId>((seed >> 8) % static_cast<uint32_t>(objects));
      TComData place;
      place.Len = 11;
      place.Data[0] = 28;
      for (int b = 0; b < 4; ++b) place.Data[1 + b] = static_cast<uint8_t>(id >> (8 * b));
      place.Data[5] = 2;
      place.Data[7] = static_cast<uint8_t>(i % 40);
      place.Data[9] = static_cast<uint8_t>(i / 40 % 40);
      TComData frame;
      EncodeMessage(place, frame);
      stream.insert(stream.end(), frame.Data.begin(), frame.Data.begin() + frame.Len);
    }
  }

  // Every byte through the framer; each complete frame decoded and dispatched.
  void ReceiveAll() {
    TFrmZnMain& main = client->main();
    for (uint8_t ch : stream) {
      if (!AddFrameChar(accumulator, ch)) continue;
      DecodeFrame(accumulator, message);
      ClearFrame(accumulator);
      main.ProcessMessage(message);
    }
  }

  testing::TempFolder temp;
  FakePlatform platform;
  Desktop desktop;
  DataFolder folder;
  testing::RecordingSubsystems recording;
  testing::InputWorld world;
  ClientOptions options;
  std::unique_ptr<Client> client;
  std::vector<uint8_t> stream;
  TComData accumulator, message;
};

void BM_ReceiveIntoManager(benchmark::State& state) {
  Receiver receiver(static_cast<int>(state.range(0)));
  for (auto _ : state) receiver.ReceiveAll();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kMessages);
  state.counters["per_message"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kMessages,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReceiveIntoManager)
    ->Arg(100)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

}  // namespace
}  // namespace vh

BENCHMARK_MAIN();
