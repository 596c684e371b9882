#include "load_clients.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <tuple>

#include "net/com_data.h"
#include "net/frame_codec.h"
#include "protocol/message_types.h"
#include "protocol/outbound.h"

namespace vh::bench {

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

uint16_t U16(const TComData& m, size_t at) {
  return static_cast<uint16_t>(m.Data[at] | m.Data[at + 1] << 8);
}
uint32_t U32(const TComData& m, size_t at) {
  return static_cast<uint32_t>(U16(m, at)) | static_cast<uint32_t>(U16(m, at + 2)) << 16;
}

constexpr int kStepX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kStepY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

struct Player {
  int fd = -1;
  std::string name;
  enum class Stage { kCreating, kLoggingOn, kPlaying } stage = Stage::kCreating;
  uint32_t id = 0;
  uint16_t x = 0, y = 0, dir = 4;
  Clock::time_point next_step, next_chat;
  TComData frame;
  std::string out;
};

void Queue(Player& p, const OutMessage& m) {
  uint8_t text[kMaxMessageBytes / 3 * 4 + 8];
  const int n = EncodeFrameText(m.data(), m.length(), text);
  p.out.append(reinterpret_cast<const char*>(text), static_cast<size_t>(n));
}

}  // namespace

LoadReport RunPlayers(int port, const LoadOptions& options) {
  LoadReport report;
  std::mt19937 random(7);
  std::vector<Player> players(static_cast<size_t>(options.players));
  // (player id, x, y) of a step -> when it was sent.
  std::map<std::tuple<uint32_t, uint16_t, uint16_t>, Clock::time_point> sent_at;
  std::vector<double> delays;
  const Clock::time_point start = Clock::now();
  for (size_t i = 0; i < players.size(); ++i) {
    Player& p = players[i];
    p.name = "walker" + std::to_string(i);
    p.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int one = 1;
    setsockopt(p.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connect(p.fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    Queue(p, outbound::ClientVersion());
    if (options.create_accounts) {
      Queue(p, outbound::CreateAccount(p.name, "walking1"));
    } else {
      Queue(p, outbound::LogOn(p.name, "walking1"));
      p.stage = Player::Stage::kLoggingOn;
    }
  }
  const Clock::time_point end = start + std::chrono::seconds(options.seconds);
  std::vector<pollfd> fds(players.size());
  TComData message;
  char chunk[16384];
  while (Clock::now() < end) {
    const Clock::time_point now = Clock::now();
    for (Player& p : players) {
      if (p.stage != Player::Stage::kPlaying) continue;
      if (now >= p.next_step) {
        // Mostly straight on, now and then a new direction.
        if (random() % 4 == 0) p.dir = static_cast<uint16_t>(random() % 8);
        Queue(p, outbound::Step(p.dir, p.x, p.y));
        sent_at[{p.id, p.x, p.y}] = now;
        p.x = static_cast<uint16_t>(p.x + kStepX[p.dir]);
        p.y = static_cast<uint16_t>(p.y + kStepY[p.dir]);
        ++report.steps_sent;
        p.next_step = now + std::chrono::milliseconds(options.step_ms);
      }
      if (now >= p.next_chat) {
        Queue(p, outbound::Chat("hello from " + p.name));
        ++report.chats_sent;
        p.next_chat = now + std::chrono::milliseconds(options.chat_ms);
      }
    }
    // What was queued goes out at once, as a client's tick would send it.
    for (Player& p : players) {
      if (p.out.empty()) continue;
      const ssize_t n = send(p.fd, p.out.data(), p.out.size(), MSG_NOSIGNAL);
      if (n > 0) p.out.erase(0, static_cast<size_t>(n));
    }
    for (size_t i = 0; i < players.size(); ++i) {
      fds[i] = {players[i].fd, static_cast<short>(POLLIN | (players[i].out.empty() ? 0 : POLLOUT)),
                0};
    }
    poll(fds.data(), fds.size(), 5);
    const Clock::time_point arrived = Clock::now();
    for (size_t i = 0; i < players.size(); ++i) {
      Player& p = players[i];
      if ((fds[i].revents & POLLOUT) != 0 && !p.out.empty()) {
        const ssize_t n = send(p.fd, p.out.data(), p.out.size(), MSG_NOSIGNAL);
        if (n > 0) p.out.erase(0, static_cast<size_t>(n));
      }
      if ((fds[i].revents & POLLIN) == 0) continue;
      const ssize_t got = recv(p.fd, chunk, sizeof chunk, 0);
      for (ssize_t k = 0; k < got; ++k) {
        if (!AddFrameChar(p.frame, static_cast<uint8_t>(chunk[k]))) continue;
        DecodeFrame(p.frame, message);
        ClearFrame(p.frame);
        const uint8_t type = message.Data[0];
        if (type == Code(InType::kIdCreated) || type == Code(InType::kIdExists)) {
          Queue(p, outbound::LogOn(p.name, "walking1"));
          p.stage = Player::Stage::kLoggingOn;
        } else if (type == Code(InType::kEnterMap)) {
          p.id = U32(message, 2);
          p.dir = U16(message, 10);
          p.x = U16(message, 12);
          p.y = U16(message, 14);
          p.stage = Player::Stage::kPlaying;
          p.next_step = arrived + std::chrono::milliseconds(random() % options.step_ms);
          p.next_chat = arrived + std::chrono::milliseconds(random() % options.chat_ms);
          if (++report.logged_on == options.players) report.logon_ms = Ms(arrived - start);
        } else if (type == Code(InType::kPlace) && U32(message, 1) == p.id) {
          p.x = U16(message, 7);
          p.y = U16(message, 9);
        } else if (type == Code(InType::kStep) && U32(message, 1) != p.id) {
          const auto it = sent_at.find({U32(message, 1), U16(message, 7), U16(message, 9)});
          if (it != sent_at.end()) delays.push_back(Ms(arrived - it->second));
        }
      }
    }
  }
  for (Player& p : players) close(p.fd);
  report.samples = static_cast<long>(delays.size());
  if (!delays.empty()) {
    std::sort(delays.begin(), delays.end());
    report.p50_ms = delays[delays.size() / 2];
    report.p99_ms = delays[std::min(delays.size() - 1, delays.size() * 99 / 100)];
    report.max_ms = delays.back();
  }
  return report;
}

}  // namespace vh::bench
