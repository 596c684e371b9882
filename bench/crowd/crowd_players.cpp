#include "crowd_players.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "data/direction.h"
#include "net/com_data.h"
#include "net/frame_codec.h"
#include "protocol/message_reader.h"
#include "protocol/message_types.h"
#include "protocol/outbound.h"

namespace vh::bench {
namespace {

using Clock = std::chrono::steady_clock;

// What players say: lines of different lengths, so that bubbles of one, two and three lines
// come and go.
constexpr const char* kLines[] = {
    "hello",
    "anyone selling arrows?",
    "meet me at the well by the inn in five minutes",
    "lovely weather for a walk through town, is it not, friend of mine?",
    "ok",
};

struct Player {
  int fd = -1;
  std::string name;
  bool playing = false;
  uint32_t id = 0;
  int x = 0, y = 0, home_x = 0, home_y = 0;
  uint16_t dir = 4;
  Clock::time_point next_step, next_chat;
  TComData frame;
  std::string out;
};

void Queue(Player& p, const OutMessage& m) {
  uint8_t text[kMaxMessageBytes / 3 * 4 + 8];
  const int n = EncodeFrameText(m.data(), m.length(), text);
  p.out.append(reinterpret_cast<const char*>(text), static_cast<size_t>(n));
}

void Flush(Player& p) {
  if (p.out.empty()) return;
  const ssize_t n = send(p.fd, p.out.data(), p.out.size(), MSG_NOSIGNAL);
  if (n > 0) p.out.erase(0, static_cast<size_t>(n));
}

// Mostly straight on; a step that would leave the player's square turns it towards home.
uint16_t NextDirection(const Player& p, std::mt19937& random, int roam) {
  uint16_t dir = random() % 4 == 0 ? static_cast<uint16_t>(random() % 8) : p.dir;
  const int nx = p.x + kDirectionStepX[dir], ny = p.y + kDirectionStepY[dir];
  if (std::abs(nx - p.home_x) <= roam && std::abs(ny - p.home_y) <= roam) return dir;
  const int sx = p.home_x > p.x ? 1 : p.home_x < p.x ? -1 : 0;
  const int sy = p.home_y > p.y ? 1 : p.home_y < p.y ? -1 : 0;
  for (uint16_t d = 0; d < 8; ++d)
    if (kDirectionStepX[d] == sx && kDirectionStepY[d] == sy) return d;
  return dir;
}

}  // namespace

int RunCrowd(const CrowdOptions& options, std::string& error) {
  std::mt19937 random(11);
  std::vector<Player> players(static_cast<size_t>(options.players));
  for (size_t i = 0; i < players.size(); ++i) {
    Player& p = players[i];
    p.name = "c" + std::to_string(options.players) + "n" + std::to_string(i);
    p.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (p.fd < 0) {
      error = "no socket";
      return 0;
    }
    const int one = 1;
    setsockopt(p.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(options.port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connect(p.fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    Queue(p, outbound::ClientVersion());
    Queue(p, outbound::LogOn(p.name, "walking"));
  }
  int in = 0;
  if (options.players == 0) std::printf("in 0\n");
  std::fflush(stdout);
  const Clock::time_point end = Clock::now() + std::chrono::seconds(options.seconds);
  std::vector<pollfd> fds(players.size());
  TComData message;
  char chunk[16384];
  while (Clock::now() < end) {
    const Clock::time_point now = Clock::now();
    for (Player& p : players) {
      if (!p.playing) continue;
      if (now >= p.next_step) {
        p.dir = NextDirection(p, random, options.roam);
        Queue(p, outbound::Step(p.dir, static_cast<uint16_t>(p.x), static_cast<uint16_t>(p.y)));
        p.x += kDirectionStepX[p.dir];
        p.y += kDirectionStepY[p.dir];
        p.next_step = now + std::chrono::milliseconds(options.step_ms);
      }
      if (now >= p.next_chat) {
        Queue(p, outbound::Chat(kLines[random() % std::size(kLines)]));
        p.next_chat = now + std::chrono::milliseconds(options.chat_ms);
      }
      Flush(p);
    }
    for (size_t i = 0; i < players.size(); ++i)
      fds[i] = {players[i].fd, static_cast<short>(POLLIN | (players[i].out.empty() ? 0 : POLLOUT)),
                0};
    poll(fds.data(), fds.size(), 20);
    const Clock::time_point arrived = Clock::now();
    for (size_t i = 0; i < players.size(); ++i) {
      Player& p = players[i];
      if ((fds[i].revents & POLLOUT) != 0) Flush(p);
      if ((fds[i].revents & POLLIN) == 0) continue;
      const ssize_t got = recv(p.fd, chunk, sizeof chunk, 0);
      for (ssize_t k = 0; k < got; ++k) {
        if (!AddFrameChar(p.frame, static_cast<uint8_t>(chunk[k]))) continue;
        DecodeFrame(p.frame, message);
        ClearFrame(p.frame);
        const uint8_t type = message.Data[0];
        const MessageReader read(message);
        if (type == Code(InType::kEnterMap)) {
          p.id = read.U32(2);
          p.dir = read.U16(10);
          p.x = p.home_x = read.U16(12);
          p.y = p.home_y = read.U16(14);
          p.next_step = arrived + std::chrono::milliseconds(random() % options.step_ms);
          p.next_chat = arrived + std::chrono::milliseconds(random() % options.chat_ms);
          if (!p.playing && ++in == options.players) {
            std::printf("in %d\n", in);
            std::fflush(stdout);
          }
          p.playing = true;
        } else if (type == Code(InType::kPlace) && read.U32(1) == p.id) {
          p.x = read.U16(7);  // a step the server refused, or a move it made
          p.y = read.U16(9);
        }
      }
    }
  }
  for (Player& p : players) close(p.fd);
  if (in < options.players)
    error = std::to_string(options.players - in) + " players did not get in";
  return in;
}

}  // namespace vh::bench
