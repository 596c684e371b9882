// 200 scripted players log on over loopback, walk (a step every 500 ms each) and chat (a line
// every 10 s each) for 60 s. Against the game server (varnholt-server --world, a child process:
// real accounts with the weakest hashes, one world) and, in the same run, against a bare relay
// that only forwards steps and chat. Counters: the server's CPU per player (milliseconds of CPU
// per second of play), and the delay from a player's step to its message on every other
// player's connection (50th and 99th percentile, the worst), log-ons included in the run.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "load_clients.h"
#include "relay_server.h"
#include "server/network/server_process.h"
#include "world_data.h"

namespace vh::bench {
namespace {

constexpr int kPlayers = 200;
constexpr int kSeconds = 60;

// utime + stime of a process, in milliseconds.
double ProcessCpuMs(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string skip;
  for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
  long utime = 0, stime = 0;
  fields >> utime >> stime;
  return static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void Report(benchmark::State& state, const LoadReport& r, double cpu_ms) {
  state.counters["players"] = r.logged_on;
  state.counters["cpu_ms_per_player_s"] = cpu_ms / kPlayers / kSeconds;
  state.counters["cpu_percent"] = cpu_ms / (kSeconds * 10.0);
  state.counters["p50_ms"] = r.p50_ms;
  state.counters["p99_ms"] = r.p99_ms;
  state.counters["max_ms"] = r.max_ms;
  state.counters["logon_ms"] = r.logon_ms;
  state.counters["steps"] = static_cast<double>(r.steps_sent);
  state.counters["seen"] = static_cast<double>(r.samples);
}

void BM_GameServer(benchmark::State& state) {
  std::string error;
  const std::string data = server::WorldDataDir(error);
  if (data.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    server::ServerProcess process;
    if (!process.Start({"--world", data, "--db", ":memory:", "--hash-cost", "minimum",
                        "--max-per-address", "1000"},
                       error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    const double before = ProcessCpuMs(process.Pid());
    LoadOptions options;
    options.players = kPlayers;
    options.seconds = kSeconds;
    const LoadReport r = RunPlayers(process.Port(), options);
    Report(state, r, ProcessCpuMs(process.Pid()) - before);
  }
}
BENCHMARK(BM_GameServer)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_BareRelay(benchmark::State& state) {
  for (auto _ : state) {
    RelayServer relay;
    const double before = relay.CpuMs();
    LoadOptions options;
    options.players = kPlayers;
    options.seconds = kSeconds;
    const LoadReport r = RunPlayers(relay.Port(), options);
    Report(state, r, relay.CpuMs() - before);
  }
}
BENCHMARK(BM_BareRelay)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace vh::bench

BENCHMARK_MAIN();
