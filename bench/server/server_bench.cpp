// Scripted players over loopback against the game server (varnholt-server, a child process).
//
// BM_GameServer/N: N players spread over the two demo maps (their characters stored beforehand
// on free walkable cells, half in the town and half on the winter field, each connecting to the
// listening address of its world), each stepping every 500 ms, chatting every 10 s and sending
// a network-state probe every second, for 30 s of play from 2 s after the last is in (the
// log-on storm of thousands within a second is BM_MassLogOn's, not play). Counters: the
// server's CPU in % of a core over the play, the probe's round trip (50th and 99th percentile,
// the worst), the delay from a step to its message on another player's connection (news is
// gathered up to 50 ms), and the server's resident memory per player (its growth from before
// the log-ons to the end of play).
//
// BM_MassLogOn: 500 new accounts created and logged on at once at the default hash cost; the
// time until the last is in.
//
// BM_BareRelay: the reference, 200 players against a bare relay that only forwards steps and
// chat to everybody.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "load_clients.h"
#include "relay_server.h"
#include "server/accounts/accounts.h"
#include "server/network/server_process.h"
#include "server/world/world_map.h"
#include "server/world/world_population.h"
#include "world_data.h"

namespace vh::bench {
namespace {

constexpr int kPlaySeconds = 30;
const std::vector<std::string> kHosts = {"127.0.0.1", "127.0.0.2"};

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

// Resident memory of a process, in kilobytes.
double ResidentKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
  }
  return 0;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

void RaiseFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

// A database of n characters on distinct free walkable cells, each map getting its share of
// the walkable cells of both; world[i] is player i's.
bool PlaceCharacters(const std::string& data, const std::string& file, int n,
                     std::vector<int>& world, std::string& error) {
  for (const char* end : {"", "-wal", "-shm"}) std::remove((file + end).c_str());
  server::Accounts accounts;
  if (!accounts.Open(file, error)) return false;
  const server::WorldDefinition worlds[2] = {server::TownWorld(), server::FieldWorld()};
  std::vector<std::pair<int, int>> free[2];
  for (int w = 0; w < 2; ++w) {
    server::WorldMap map;
    if (!map.Load(data, std::string(worlds[w].map_file), error, std::string(worlds[w].libraries))) {
      return false;
    }
    for (int y = 0; y < map.Height(); ++y) {
      for (int x = 0; x < map.Width(); ++x) {
        if (map.IsWalkable(x, y)) free[w].emplace_back(x, y);
      }
    }
    std::mt19937 random(11 + static_cast<uint32_t>(w));
    std::shuffle(free[w].begin(), free[w].end(), random);
  }
  // Shared out like a line drawn across: player i goes to the field when the count of field
  // players due by it grows.
  const long cells = static_cast<long>(free[0].size() + free[1].size());
  const long field = static_cast<long>(free[1].size());
  world.assign(static_cast<size_t>(n), 0);
  std::vector<std::pair<std::string, server::CharacterState>> states;
  size_t next[2] = {0, 0};
  for (int i = 0; i < n; ++i) {
    const int w = (i + 1L) * field / cells > i * field / cells ? 1 : 0;
    world[static_cast<size_t>(i)] = w;
    if (next[w] == free[w].size()) {
      error = "too few free cells";
      return false;
    }
    server::CharacterState state;
    state.name = "walker" + std::to_string(i);
    state.placed = true;
    state.x = static_cast<uint16_t>(free[w][next[w]].first);
    state.y = static_cast<uint16_t>(free[w][next[w]].second);
    ++next[w];
    state.dir = 4;
    state.world = static_cast<uint8_t>(w);
    state.has_sheet = true;
    state.sheet = server::NewSheet();
    accounts.Create(state.name, "");
    states.emplace_back(state.name, state);
  }
  if (accounts.SaveCharacters(states) != server::Accounts::Result::kDone) {
    error = accounts.LastError();
    return false;
  }
  return true;
}

void BM_GameServer(benchmark::State& state) {
  RaiseFileLimit();
  const int players = static_cast<int>(state.range(0));
  std::string error;
  const std::string data = server::WorldDataDir(error);
  if (data.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::string db = "/tmp/varnholt_bench_" + std::to_string(getpid()) + ".db";
  std::vector<int> world;
  if (!PlaceCharacters(data, db, players, world, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::string cap = std::to_string(players + 50);
  for (auto _ : state) {
    server::ServerProcess process;
    if (!process.Start({"--world", data, "--db", db, "--open", "--host", kHosts[0], "--host",
                        kHosts[1], "--max-per-address", cap, "--max-connections", cap},
                       error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    const double rss_before = ResidentKb(process.Pid());
    double cpu_in = 0;
    std::chrono::steady_clock::time_point in_at;
    LoadOptions options;
    options.players = players;
    options.seconds = kPlaySeconds;
    options.create_accounts = false;
    options.host = [&](int i) {
      return kHosts[static_cast<size_t>(world[static_cast<size_t>(i)])];
    };
    options.threads = std::clamp(players / 150, 1, 8);
    options.measuring = [&] {
      cpu_in = ProcessCpuMs(process.Pid());
      in_at = std::chrono::steady_clock::now();
    };
    const LoadReport r = RunPlayers(process.Port(), options);
    const double cpu_ms = ProcessCpuMs(process.Pid()) - cpu_in;
    const double rss_after = ResidentKb(process.Pid());
    const double played = Seconds(std::chrono::steady_clock::now() - in_at);
    state.counters["players"] = r.logged_on;
    state.counters["cpu_percent"] = r.logged_on == players ? cpu_ms / (played * 10.0) : 0;
    state.counters["probe_p50_ms"] = r.probe_p50_ms;
    state.counters["probe_p99_ms"] = r.probe_p99_ms;
    state.counters["probe_max_ms"] = r.probe_max_ms;
    state.counters["probes"] = static_cast<double>(r.probes);
    state.counters["step_p50_ms"] = r.p50_ms;
    state.counters["step_p99_ms"] = r.p99_ms;
    state.counters["steps_seen"] = static_cast<double>(r.samples);
    state.counters["kb_per_player"] = (rss_after - rss_before) / players;
    state.counters["logon_ms"] = r.logon_ms;
  }
  for (const char* end : {"", "-wal", "-shm"}) std::remove((db + end).c_str());
}
BENCHMARK(BM_GameServer)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(3000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_MassLogOn(benchmark::State& state) {
  RaiseFileLimit();
  constexpr int kAccounts = 500;
  std::string error;
  const std::string data = server::WorldDataDir(error);
  if (data.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    server::ServerProcess process;
    // The default hash cost; the newcomers come from 250 addresses of the loopback range.
    if (!process.Start({"--world", data, "--db", ":memory:", "--max-connections", "600"}, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    LoadOptions options;
    options.players = kAccounts;
    options.create_accounts = true;
    options.password = "crowded1";
    options.name = [](int i) { return "new" + std::to_string(i); };
    options.source = [](int i) { return "127.0.1." + std::to_string(1 + i % 250); };
    options.stop_when_all_in = true;
    options.probe_ms = 0;
    options.logon_limit_s = 90;
    const LoadReport r = RunPlayers(process.Port(), options);
    state.counters["accounts"] = kAccounts;
    state.counters["logged_on"] = r.logged_on;
    // Not all in: the time given up after, which fails the goal.
    state.counters["all_in_s"] =
        r.logged_on == kAccounts ? r.logon_ms / 1000.0 : options.logon_limit_s;
  }
}
BENCHMARK(BM_MassLogOn)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_BareRelay(benchmark::State& state) {
  RaiseFileLimit();
  constexpr int kPlayers = 200;
  for (auto _ : state) {
    RelayServer relay;
    double cpu_in = 0;
    std::chrono::steady_clock::time_point in_at;
    LoadOptions options;
    options.players = kPlayers;
    options.seconds = kPlaySeconds;
    options.probe_ms = 0;
    options.measuring = [&] {
      cpu_in = relay.CpuMs();
      in_at = std::chrono::steady_clock::now();
    };
    const LoadReport r = RunPlayers(relay.Port(), options);
    const double played = Seconds(std::chrono::steady_clock::now() - in_at);
    state.counters["players"] = r.logged_on;
    state.counters["cpu_percent"] = (relay.CpuMs() - cpu_in) / (played * 10.0);
    state.counters["step_p50_ms"] = r.p50_ms;
    state.counters["step_p99_ms"] = r.p99_ms;
  }
}
BENCHMARK(BM_BareRelay)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace vh::bench

BENCHMARK_MAIN();
