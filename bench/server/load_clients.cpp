#include "load_clients.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <map>
#include <random>
#include <thread>
#include <tuple>

#include "data/direction.h"
#include "net/com_data.h"
#include "net/frame_codec.h"
#include "protocol/message_reader.h"
#include "protocol/message_types.h"
#include "protocol/outbound.h"

namespace vh::bench {

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

struct Player {
  int fd = -1;
  std::string name;
  enum class Stage { kCreating, kLoggingOn, kPlaying } stage = Stage::kCreating;
  uint32_t id = 0;
  uint16_t x = 0, y = 0, dir = 4;
  Clock::time_point next_step, next_chat, next_probe, probe_sent;
  bool probing = false;
  TComData frame;
  std::string out;
};

// Only appends, so messages leave in the order queued. The buffer allows 4 characters for every 3
// message bytes, plus 8.
void Queue(Player& p, const OutMessage& m) {
  uint8_t text[kMaxMessageBytes / 3 * 4 + 8];
  const int n = EncodeFrameText(m.data(), m.length(), text);
  p.out.append(reinterpret_cast<const char*>(text), static_cast<size_t>(n));
}

struct Shared {
  const LoadOptions& options;
  Clock::time_point start;
  std::atomic<int> logged_on{0};
  std::atomic<bool> all_in{false};
  std::atomic<long long> all_in_at_ns{0};
  std::atomic<bool> measuring{false};  // the play measured has begun
};

struct Part {
  LoadReport report;
  std::vector<double> delays, probes;
};

void RunPart(int port, Shared& shared, int first, int count, Part& part) {
  const LoadOptions& options = shared.options;
  LoadReport& report = part.report;
  std::mt19937 random(static_cast<uint32_t>(7 + first));
  std::vector<Player> players(static_cast<size_t>(count));
  // (player id, x, y) of a step -> when it was sent.
  std::map<std::tuple<uint32_t, uint16_t, uint16_t>, Clock::time_point> sent_at;
  for (int i = 0; i < count; ++i) {
    Player& p = players[static_cast<size_t>(i)];
    const int n = first + i;
    p.name = options.name(n);
    p.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int one = 1;
    setsockopt(p.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (const std::string from = options.source(n); !from.empty()) {
      sockaddr_in local{};
      local.sin_family = AF_INET;
      inet_pton(AF_INET, from.c_str(), &local.sin_addr);
      bind(p.fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, options.host(n).c_str(), &addr.sin_addr);
    connect(p.fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    Queue(p, outbound::ClientVersion());
    if (options.create_accounts) {
      Queue(p, outbound::CreateAccount(p.name, options.password));
    } else {
      Queue(p, outbound::LogOn(p.name, options.password));
      p.stage = Player::Stage::kLoggingOn;
    }
  }
  // The sockets are looked at with a poll that does not wait, so that no thread ever sits on
  // their wait queues: over loopback the sender pays for every waiter it has to tell of new
  // data, and the server would be charged for the load's waiting, which a client on another
  // machine costs it nothing.
  std::vector<pollfd> fds(players.size());
  for (size_t i = 0; i < players.size(); ++i) fds[i] = {players[i].fd, POLLIN | POLLOUT, 0};
  // Writes what the player has queued; waits for room when the socket does not take it all.
  const auto flush = [&](size_t i) {
    Player& p = players[i];
    if (!p.out.empty()) {
      const ssize_t n = send(p.fd, p.out.data(), p.out.size(), MSG_NOSIGNAL);
      if (n > 0) p.out.erase(0, static_cast<size_t>(n));
    }
    if (fds[i].fd >= 0) fds[i].events = static_cast<short>(POLLIN | (p.out.empty() ? 0 : POLLOUT));
  };
  TComData message;
  char chunk[16384];
  Clock::time_point end = shared.start + std::chrono::seconds(options.logon_limit_s);
  Clock::time_point next_due = Clock::now();
  Clock::time_point measured_from;
  bool ending_known = false;
  while (Clock::now() < end) {
    Clock::time_point now = Clock::now();
    if (!ending_known && shared.all_in) {
      if (options.stop_when_all_in) break;
      measured_from = Clock::time_point(std::chrono::duration_cast<Clock::duration>(
                          std::chrono::nanoseconds(shared.all_in_at_ns.load()))) +
                      std::chrono::milliseconds(options.settle_ms);
      end = measured_from + std::chrono::seconds(options.seconds);
      ending_known = true;
    }
    if (ending_known && !shared.measuring && now >= measured_from &&
        !shared.measuring.exchange(true) && options.measuring) {
      options.measuring();
    }
    if (now >= next_due) {
      next_due = now + std::chrono::milliseconds(5);
      for (size_t i = 0; i < players.size(); ++i) {
        Player& p = players[i];
        if (p.stage != Player::Stage::kPlaying) continue;
        const size_t queued = p.out.size();
        if (now >= p.next_step) {
          // Mostly straight on, now and then a new direction.
          if (random() % 4 == 0) p.dir = static_cast<uint16_t>(random() % 8);
          Queue(p, outbound::Step(p.dir, p.x, p.y));
          sent_at[{p.id, p.x, p.y}] = now;
          p.x = static_cast<uint16_t>(p.x + kDirectionStepX[p.dir]);
          p.y = static_cast<uint16_t>(p.y + kDirectionStepY[p.dir]);
          ++report.steps_sent;
          p.next_step = now + std::chrono::milliseconds(options.step_ms);
        }
        if (now >= p.next_chat) {
          Queue(p, outbound::Chat("hello from " + p.name));
          ++report.chats_sent;
          p.next_chat = now + std::chrono::milliseconds(options.chat_ms);
        }
        if (options.probe_ms > 0 && now >= p.next_probe && !p.probing) {
          Queue(p, outbound::NetStateProbe());
          p.probing = true;
          p.probe_sent = now;
          p.next_probe = now + std::chrono::milliseconds(options.probe_ms);
        }
        // What was queued goes out at once, as a client's tick would send it.
        if (p.out.size() != queued) flush(i);
        next_due = std::min({next_due, p.next_step, p.next_chat});
        if (options.probe_ms > 0 && !p.probing) next_due = std::min(next_due, p.next_probe);
      }
    }
    // Once a millisecond, as a client looks at its socket on its tick.
    std::this_thread::sleep_until(std::min(next_due, now + std::chrono::milliseconds(1)));
    if (poll(fds.data(), fds.size(), 0) <= 0) continue;
    for (size_t i = 0; i < players.size(); ++i) {
      const short revents = fds[i].revents;
      if (revents == 0) continue;
      Player& p = players[i];
      if ((revents & POLLOUT) != 0) flush(i);
      if ((revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      const ssize_t got = recv(p.fd, chunk, sizeof chunk, 0);
      if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
        fds[i].fd = -1;  // gone: not looked at again
        continue;
      }
      const Clock::time_point arrived = Clock::now();
      const size_t queued = p.out.size();
      for (ssize_t k = 0; k < got; ++k) {
        if (!AddFrameChar(p.frame, static_cast<uint8_t>(chunk[k]))) continue;
        DecodeFrame(p.frame, message);
        ClearFrame(p.frame);
        const uint8_t type = message.Data[0];
        const MessageReader read(message);
        if (type == Code(InType::kIdCreated) || type == Code(InType::kIdExists)) {
          Queue(p, outbound::LogOn(p.name, options.password));
          p.stage = Player::Stage::kLoggingOn;
        } else if (type == Code(InType::kEnterMap) && p.stage != Player::Stage::kPlaying) {
          p.id = read.U32(2);
          p.dir = read.U16(10);
          p.x = read.U16(12);
          p.y = read.U16(14);
          p.stage = Player::Stage::kPlaying;
          p.next_step = arrived + std::chrono::milliseconds(random() % options.step_ms);
          p.next_chat = arrived + std::chrono::milliseconds(random() % options.chat_ms);
          p.next_probe = arrived + std::chrono::milliseconds(
                                       options.probe_ms > 0 ? random() % options.probe_ms : 0);
          next_due = std::min(next_due, p.next_step);
          ++report.logged_on;
          if (shared.logged_on.fetch_add(1) + 1 == options.players) {
            shared.all_in_at_ns =
                std::chrono::duration_cast<std::chrono::nanoseconds>(arrived.time_since_epoch())
                    .count();
            shared.all_in = true;
          }
        } else if (type == Code(InType::kPlace) && read.U32(1) == p.id) {
          p.x = read.U16(7);
          p.y = read.U16(9);
        } else if (type == Code(InType::kStep) && read.U32(1) != p.id) {
          if (!shared.measuring) continue;
          const auto it = sent_at.find({read.U32(1), read.U16(7), read.U16(9)});
          if (it != sent_at.end()) part.delays.push_back(Ms(arrived - it->second));
        } else if (type == Code(InType::kNetStateAnswer) && p.probing) {
          p.probing = false;
          next_due = std::min(next_due, p.next_probe);
          if (shared.measuring) part.probes.push_back(Ms(arrived - p.probe_sent));
        }
      }
      if (p.out.size() != queued) flush(i);
    }
  }
  for (Player& p : players) close(p.fd);
}

void Percentiles(std::vector<double>& v, double& p50, double& p99, double& max) {
  if (v.empty()) return;
  std::sort(v.begin(), v.end());
  p50 = v[v.size() / 2];
  p99 = v[std::min(v.size() - 1, v.size() * 99 / 100)];
  max = v.back();
}

}  // namespace

LoadReport RunPlayers(int port, const LoadOptions& options) {
  Shared shared{options, Clock::now()};
  const int threads = std::max(1, std::min(options.threads, options.players));
  std::vector<Part> parts(static_cast<size_t>(threads));
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t) {
    const int first = options.players * t / threads;
    const int count = options.players * (t + 1) / threads - first;
    running.emplace_back([&, t, first, count] {
      RunPart(port, shared, first, count, parts[static_cast<size_t>(t)]);
    });
  }
  for (std::thread& t : running) t.join();
  LoadReport report;
  std::vector<double> delays, probes;
  for (Part& part : parts) {
    report.logged_on += part.report.logged_on;
    report.steps_sent += part.report.steps_sent;
    report.chats_sent += part.report.chats_sent;
    delays.insert(delays.end(), part.delays.begin(), part.delays.end());
    probes.insert(probes.end(), part.probes.begin(), part.probes.end());
  }
  if (shared.all_in) {
    const Clock::time_point in(std::chrono::duration_cast<Clock::duration>(
        std::chrono::nanoseconds(shared.all_in_at_ns.load())));
    report.logon_ms = Ms(in - shared.start);
  }
  report.samples = static_cast<long>(delays.size());
  report.probes = static_cast<long>(probes.size());
  Percentiles(delays, report.p50_ms, report.p99_ms, report.max_ms);
  Percentiles(probes, report.probe_p50_ms, report.probe_p99_ms, report.probe_max_ms);
  return report;
}

}  // namespace vh::bench
