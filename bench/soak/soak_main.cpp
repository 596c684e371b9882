// varnholt-soak: the client, logged on to the local world server, under the fullest traffic
// it takes for SOAK_SECONDS (default 600): its send queue is kept full of random requests, so
// that every flush carries as much as a flush can, and it takes whatever the world sends back.
// Resident memory is sampled every SOAK_SAMPLE_SECONDS (default 30). It passes when the client
// never closed, every request it queued left on the wire whole and in order, no message box came
// up, and the memory after the first sample stayed within 5 % of it. Prints the figures either way.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_client.h"
#include "kit/kit.h"
#include "net/frm_sockets.h"
#include "platform/data_folder.h"
#include "protocol/outbound.h"
#include "server/network/server_process.h"
#include "soak_platform.h"
#include "soak_traffic.h"
#include "world/zn_manager.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kAllowedGrowth = 0.05;
constexpr int kRoomForTheClient = 64;

int EnvSeconds(const char* name, int fallback) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == 0) return fallback;
  const int n = std::atoi(value);
  return n > 0 ? n : fallback;
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Sample {
  double at = 0;
  uint64_t resident_kb = 0;
  uint64_t queued = 0, sent = 0, bytes_out = 0, bytes_in = 0;
  size_t objects = 0;  // world objects the client holds
};

}  // namespace

int main() {
  const int soak_seconds = EnvSeconds("SOAK_SECONDS", 600);
  const int sample_seconds = EnvSeconds("SOAK_SAMPLE_SECONDS", 30);

  char temp[] = "/tmp/varnholt-soak-XXXXXX";
  if (mkdtemp(temp) == nullptr) return 1;
  const fs::path work = temp;
  vh::kit::KitOptions kit;
  kit.out_dir = (work / "data").string();
  kit.assets_dir = (work / "assets").string();
  vh::kit::KitReport report;
  std::string error;
  if (!vh::kit::GenerateDataSet(kit, report, error)) {
    std::fprintf(stderr, "soak: %s\n", error.c_str());
    return 1;
  }
  vh::server::ServerProcess server;
  if (!server.Start({"--world", kit.out_dir, "--db", ":memory:", "--hash-cost", "minimum"},
                    error)) {
    std::fprintf(stderr, "soak: %s\n", error.c_str());
    return 1;
  }

  vh::soak::SoakPlatform platform;
  vh::DataFolder folder(kit.out_dir);
  vh::GameOptions options;
  options.client.server = "127.0.0.1," + std::to_string(server.Port());
  options.system_font = false;  // the same on every machine
  int status = 0;
  std::vector<Sample> samples;
  uint64_t queued = 0, refused = 0;
  {
    vh::GameClient game(platform, folder, options);
    game.Start();
    const Clock::time_point start = Clock::now();
    bool alive = true;
    while (alive && !game.client().sockets().Connected() && SecondsSince(start) < 10)
      alive = game.Step();
    // A new account, and once the server has made it, the log-on.
    game.main().SendData(vh::outbound::CreateAccount("soaker", "soakpass"));
    const Clock::time_point created = Clock::now();
    while (alive && SecondsSince(created) < 1) alive = game.Step();
    game.main().SendData(vh::outbound::LogOn("soaker", "soakpass"));
    while (alive && game.main().PlayerId() == 0 && SecondsSince(start) < 20) alive = game.Step();
    if (!alive || game.main().PlayerId() == 0) {
      std::fprintf(stderr, "soak: the client did not enter the world\n");
      server.Stop();
      fs::remove_all(work);
      return 1;
    }
    std::printf("soak: logged on; %d s of traffic, memory sampled every %d s\n", soak_seconds,
                sample_seconds);
    std::printf("%8s %12s %12s %12s %12s %12s\n", "seconds", "resident KB", "queued", "on the wire",
                "bytes out", "bytes in");

    vh::soak::Traffic traffic(20261218);
    vh::soak::WatchedSocket& wire = platform.watched();
    const Clock::time_point soak_start = Clock::now();
    double next_sample = sample_seconds;
    while (alive && SecondsSince(soak_start) < soak_seconds) {
      // Keep the send queue full, but for room for the client's own messages (its probes):
      // every flush then carries as much as one flush can.
      const vh::TComDataList& queue = game.client().sockets().SendQueue();
      for (;;) {
        const vh::OutMessage m = traffic.Next();
        if (!queue.HasRoom(m.length() + kRoomForTheClient)) break;
        if (!game.main().SendData(m)) {
          ++refused;
          break;
        }
        wire.Expect(m.data(), m.length());
        ++queued;
      }
      alive = game.Step();
      if (SecondsSince(soak_start) >= next_sample) {
        samples.push_back({next_sample, vh::soak::ResidentKilobytes(), queued, wire.matched(),
                           wire.bytes_written(), wire.bytes_read(),
                           game.manager().Objects().size()});
        const Sample& s = samples.back();
        std::printf("%8.0f %12llu %12llu %12llu %12llu %12llu %8zu\n", s.at,
                    static_cast<unsigned long long>(s.resident_kb),
                    static_cast<unsigned long long>(s.queued),
                    static_cast<unsigned long long>(s.sent),
                    static_cast<unsigned long long>(s.bytes_out),
                    static_cast<unsigned long long>(s.bytes_in), s.objects);
        std::fflush(stdout);
        next_sample += sample_seconds;
      }
    }
    // Let the last batch leave, then say goodbye.
    const Clock::time_point drain = Clock::now();
    while (alive && wire.Outstanding() > 0 && SecondsSince(drain) < 5) alive = game.Step();
    if (!alive) {
      std::printf("FAIL: the client closed during the soak\n");
      status = 1;
    }
    if (wire.Outstanding() > 0) {
      std::printf("FAIL: %zu queued requests never left\n", wire.Outstanding());
      status = 1;
    }
    if (refused > 0)
      std::printf("note: the send queue refused %llu requests\n",
                  static_cast<unsigned long long>(refused));
    if (!platform.boxes().boxes().empty()) {
      std::printf("FAIL: %zu message boxes, the first: %s\n", platform.boxes().boxes().size(),
                  platform.boxes().boxes().front().text.c_str());
      status = 1;
    }
    std::printf("requests queued %llu, seen on the wire %llu, the client's own messages %llu\n",
                static_cast<unsigned long long>(queued),
                static_cast<unsigned long long>(wire.matched()),
                static_cast<unsigned long long>(wire.others()));
    std::printf("sound effects played %llu\n",
                static_cast<unsigned long long>(platform.sound().played()));
    const double seconds = std::max(1.0, SecondsSince(soak_start));
    std::printf("wire: %.1f KB/s out, %.1f KB/s in\n", wire.bytes_written() / 1024.0 / seconds,
                wire.bytes_read() / 1024.0 / seconds);
  }
  server.Stop();
  fs::remove_all(work);

  if (samples.size() >= 2) {
    const uint64_t base = samples.front().resident_kb;
    uint64_t low = base, high = base;
    for (const Sample& s : samples) {
      low = std::min(low, s.resident_kb);
      high = std::max(high, s.resident_kb);
    }
    const double growth = (static_cast<double>(samples.back().resident_kb) - base) / base;
    const double spread = (static_cast<double>(high) - low) / base;
    std::printf(
        "resident memory: first %llu KB, last %llu KB, low %llu KB, high %llu KB; "
        "last vs first %+.2f %%, spread %.2f %%\n",
        static_cast<unsigned long long>(base),
        static_cast<unsigned long long>(samples.back().resident_kb),
        static_cast<unsigned long long>(low), static_cast<unsigned long long>(high), growth * 100,
        spread * 100);
    if (spread > kAllowedGrowth) {
      std::printf("FAIL: resident memory moved by more than %.0f %%\n", kAllowedGrowth * 100);
      status = 1;
    }
  } else {
    std::printf("note: fewer than two memory samples (SOAK_SECONDS below 2 x %d s)\n",
                sample_seconds);
  }
  std::printf(status == 0 ? "soak: passed\n" : "soak: FAILED\n");
  return status;
}
