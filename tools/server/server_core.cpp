#include "server/server_core.h"

#include "net/frame_codec.h"
#include "server/world_map.h"
#include "server/world_population.h"
#include "server/world_session.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace vh::server {

namespace {

using SteadyClock = std::chrono::steady_clock;
using TimePoint = SteadyClock::time_point;
using std::chrono::milliseconds;

constexpr int kGarbageIntervalMs = 2000;
constexpr int kLingerMs = 2000;
constexpr int kSlowReceiveBuffer = 1024;
constexpr uint8_t kProbe = 52;
constexpr uint8_t kProbeAnswer = 253;
// The password field of the log-on and create-account requests starts here.
constexpr size_t kPasswordOffset = 33;

void Note(const char* format, const char* detail = "") {
  std::fprintf(stderr, "varnholt-server: ");
  std::fprintf(stderr, format, detail);
  std::fputc('\n', stderr);
}

void AppendFrame(std::string& out, const uint8_t* bytes, int length) {
  std::vector<uint8_t> text(static_cast<size_t>(EncodedFrameLength(length)));
  const int n = EncodeFrameText(bytes, length, text.data());
  out.append(reinterpret_cast<const char*>(text.data()), static_cast<size_t>(n));
}

int MillisUntil(TimePoint when, TimePoint now) {
  if (when <= now) return 0;
  const auto ms = std::chrono::duration_cast<milliseconds>(when - now).count() + 1;
  return static_cast<int>(std::min<long long>(ms, 1 << 30));
}

bool ResolveIPv4(const std::string& host, sockaddr_in& addr) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return false;
  // The first address found is used. The copy overwrites the port as well, so the caller sets it
  // afterwards.
  std::memcpy(&addr, found->ai_addr, sizeof addr);
  freeaddrinfo(found);
  return true;
}

}  // namespace

struct Server::Session {
  int fd = -1;
  std::string out;
  TComData frame;
  std::vector<int> types;  // of every message received, in order
  size_t expect_from = 0;  // messages before this one were matched by an earlier expect
  size_t pc = 0;
  bool waiting = false;
  TimePoint wait_until{};
  bool expecting = false;
  TimePoint expect_deadline{};
  bool auto_answer = false;
  bool closing = false;
  bool shut = false;
  TimePoint linger_until{};
  TimePoint next_read{};
  TimePoint next_garbage{};
};

Server::Server(ServerOptions options) : options_(std::move(options)) {
  random_state_ = options_.seed == 0 ? 1 : options_.seed;
}

Server::~Server() {
  if (listen_fd_ >= 0) close(listen_fd_);
  for (int fd : wake_pipe_) {
    if (fd >= 0) close(fd);
  }
  if (record_ != nullptr) std::fclose(record_);
}

bool Server::Start(std::string& error) {
  if (!options_.world_dir.empty()) {
    world_map_ = std::make_unique<WorldMap>();
    const WorldDefinition& world = TownWorld();
    if (!world_map_->Load(options_.world_dir, std::string(world.map_file), error)) return false;
    if (!CheckWorld(world, *world_map_, error)) {
      error = "the world does not fit its map: " + error;
      return false;
    }
  }
  if (pipe2(wake_pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  sockaddr_in addr{};
  if (!ResolveIPv4(options_.host, addr)) {
    error = "cannot resolve " + options_.host;
    return false;
  }
  addr.sin_port = htons(static_cast<uint16_t>(options_.port));
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::string("socket: ") + std::strerror(errno);
    return false;
  }
  const int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (options_.slow_read) {
    // Accepted sockets inherit it, so the client's sends soon stay pending.
    const int size = kSlowReceiveBuffer;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
  }
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    error = std::string("bind: ") + std::strerror(errno);
    close(fd);
    return false;
  }
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  if (options_.refuse) {
    close(fd);  // bound, never listening: connects to the port are refused
  } else {
    if (listen(fd, 8) != 0) {
      error = std::string("listen: ") + std::strerror(errno);
      close(fd);
      return false;
    }
    listen_fd_ = fd;
  }
  if (!options_.record_file.empty()) {
    record_ = std::fopen(options_.record_file.c_str(), "w");
    if (record_ == nullptr) {
      error = "cannot write " + options_.record_file;
      return false;
    }
  }
  std::printf("listening on %d\n", port_);
  std::fflush(stdout);
  return true;
}

void Server::Stop() {
  // Set before the write, so that the loop finds it when poll wakes. The pipe does not block: if
  // it is full the write fails, but then poll has something to wake it already.
  stop_ = true;
  if (wake_pipe_[1] >= 0) {
    const char c = 'x';
    [[maybe_unused]] const ssize_t n = write(wake_pipe_[1], &c, 1);
  }
}

bool Server::Wait(int timeout_ms, int fd, short events, short& revents) {
  pollfd fds[2] = {{wake_pipe_[0], POLLIN, 0}, {fd, events, 0}};
  revents = 0;
  const int n = poll(fds, 2, timeout_ms);
  if (n < 0 && errno != EINTR) return false;
  if (stop_ || (fds[0].revents & POLLIN) != 0) return false;
  revents = fds[1].revents;
  return true;
}

int Server::Run() {
  if (options_.refuse) return 0;
  while (!stop_) {
    short revents = 0;
    if (!Wait(-1, listen_fd_, POLLIN, revents)) break;
    if ((revents & POLLIN) == 0) continue;
    const int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) continue;
    ServeClient(fd);
    if (options_.once) break;
  }
  return failed_ ? 1 : 0;
}

void Server::Record(const uint8_t* bytes, int length) {
  const int type = length > 0 ? bytes[0] : 0;
  std::string hex = ToHex(bytes, length);
  if (world_map_ != nullptr && (type == 3 || type == 4) && hex.size() > 2 * kPasswordOffset) {
    // The world takes any password and keeps none, not even in its record.
    hex.replace(2 * kPasswordOffset, std::string::npos,
                std::string(hex.size() - 2 * kPasswordOffset, '0'));
  }
  const std::string line = std::to_string(type) + " " + hex + "\n";
  if (record_ != nullptr) {
    std::fputs(line.c_str(), record_);
    std::fflush(record_);
  }
  if (options_.verbose) {
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
  }
}

void Server::ServeClient(int fd) {
  Note("client connected");
  Session s;
  s.fd = fd;
  TimePoint now = SteadyClock::now();
  // The world runs on its own millisecond counter: time since the client came, scaled.
  std::unique_ptr<WorldSession> world;
  const TimePoint world_start = now;
  const long long scale = options_.time_scale;
  auto world_now = [&] {
    const auto ms = std::chrono::duration_cast<milliseconds>(now - world_start).count();
    return static_cast<uint32_t>(ms * scale);
  };
  auto drain_world = [&] {
    for (const auto& message : world->TakeOutbox()) {
      AppendFrame(s.out, message.data(), static_cast<int>(message.size()));
    }
    if (world->Closing()) s.closing = true;
  };
  if (world_map_ != nullptr) {
    world = std::make_unique<WorldSession>(TownWorld(), *world_map_, options_.seed);
  }
  s.auto_answer = !options_.has_script && world == nullptr;
  s.next_read = now;
  s.next_garbage = now;
  TComData message;
  std::vector<uint8_t> in(4096);

  auto garbage_burst = [&] {
    auto next = [&] {
      random_state_ = random_state_ * 1103515245u + 12345u;
      return static_cast<uint8_t>(random_state_ >> 16);
    };
    // Bytes outside the alphabet (never ".", line feed or carriage return), then so many
    // alphabet characters that the frame is over-long, then its ".".
    const int junk = 100 + next() * 4;
    for (int i = 0; i < junk;) {
      const uint8_t b = next();
      if ((b >= kAlphabetFirst && b < kAlphabetFirst + 64) || b == kFrameEnd || b == kLineFeed ||
          b == kCarriageReturn) {
        continue;
      }
      s.out += static_cast<char>(b);
      ++i;
    }
    for (int i = 0; i < kMaxFrameChars + 10; ++i) {
      s.out += static_cast<char>(kAlphabetFirst + (next() & 63));
    }
    s.out += ".\n";
  };

  auto run_script = [&] {
    const auto& script = options_.script;
    while (s.pc < script.size() && !s.closing) {
      const ScriptStep& step = script[s.pc];
      switch (step.kind) {
        case ScriptStep::Kind::kSend:
          AppendFrame(s.out, step.bytes.data(), static_cast<int>(step.bytes.size()));
          break;
        case ScriptStep::Kind::kSendRaw:
          s.out.append(step.bytes.begin(), step.bytes.end());
          break;
        case ScriptStep::Kind::kWait:
          if (!s.waiting) {
            s.waiting = true;
            s.wait_until = now + milliseconds(step.value);
          }
          if (now < s.wait_until) return;
          s.waiting = false;
          break;
        case ScriptStep::Kind::kExpect: {
          const auto it = std::find(s.types.begin() + static_cast<long>(s.expect_from),
                                    s.types.end(), step.value);
          if (it == s.types.end()) {
            if (!s.expecting) {
              s.expecting = true;
              s.expect_deadline = now + milliseconds(step.timeout_ms);
            }
            if (now < s.expect_deadline) return;
            std::fprintf(stderr, "varnholt-server: script line %d: no message %d within %d ms\n",
                         step.line, step.value, step.timeout_ms);
            failed_ = true;
            s.closing = true;
            return;
          }
          s.expecting = false;
          s.expect_from = static_cast<size_t>(it - s.types.begin()) + 1;
          break;
        }
        case ScriptStep::Kind::kClose:
          s.closing = true;
          break;
        case ScriptStep::Kind::kCloseMid: {
          std::string frame;
          AppendFrame(frame, step.bytes.data(), static_cast<int>(step.bytes.size()));
          s.out += frame.substr(0, std::max<size_t>(1, (frame.size() - 2) / 2));
          s.closing = true;
          break;
        }
        case ScriptStep::Kind::kAuto:
          s.auto_answer = step.value != 0;
          break;
      }
      ++s.pc;
    }
  };

  auto on_bytes = [&](const uint8_t* bytes, int n) {
    for (int i = 0; i < n; ++i) {
      if (!AddFrameChar(s.frame, bytes[i])) continue;
      DecodeFrame(s.frame, message);
      ClearFrame(s.frame);
      Record(message.Data.data(), message.Len);
      const int type = message.Len > 0 ? message.Data[0] : 0;
      s.types.push_back(type);
      if (world != nullptr) {
        const size_t length = static_cast<size_t>(std::max(message.Len, 0));
        world->Receive(std::span<const uint8_t>(message.Data.data(), length), world_now());
      }
      if (s.auto_answer && type == kProbe) {
        const uint8_t answer[3] = {kProbeAnswer, 0, 0};
        AppendFrame(s.out, answer, 3);
      }
    }
  };

  bool gone = false;
  while (!gone) {
    now = SteadyClock::now();
    run_script();
    if (world != nullptr && !s.closing) {
      world->Advance(world_now());
      drain_world();
    }
    if (options_.garbage && !s.closing && now >= s.next_garbage) {
      garbage_burst();
      s.next_garbage = now + milliseconds(kGarbageIntervalMs);
    }
    if (s.closing && s.out.empty() && !s.shut) {
      // Half-close and keep reading, so that the client's last bytes are recorded and the
      // close arrives as an orderly end rather than a reset.
      shutdown(fd, SHUT_WR);
      s.shut = true;
      s.linger_until = now + milliseconds(kLingerMs);
    }
    if (s.shut && now >= s.linger_until) break;

    int timeout = -1;
    auto until = [&](TimePoint when) {
      const int ms = MillisUntil(when, now);
      timeout = timeout < 0 ? ms : std::min(timeout, ms);
    };
    if (s.waiting) until(s.wait_until);
    if (s.expecting) until(s.expect_deadline);
    if (s.shut) until(s.linger_until);
    if (options_.garbage && !s.closing) until(s.next_garbage);
    if (world != nullptr && !s.closing) {
      const int32_t ms = world->MillisToNext(world_now());
      if (ms >= 0) until(now + milliseconds((ms + scale - 1) / scale));
    }
    const bool may_read = !options_.slow_read || now >= s.next_read;
    if (!may_read) until(s.next_read);
    short events = 0;
    if (may_read) events |= POLLIN;
    if (!s.out.empty()) events |= POLLOUT;

    short revents = 0;
    if (!Wait(timeout, fd, events, revents)) break;
    now = SteadyClock::now();
    if ((revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      const int want = options_.slow_read ? std::min(options_.slow_read_bytes, 4096) : 4096;
      const ssize_t got = recv(fd, in.data(), static_cast<size_t>(want), 0);
      if (got > 0) {
        on_bytes(in.data(), static_cast<int>(got));
        if (options_.slow_read) s.next_read = now + milliseconds(1000);
      } else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        gone = true;
      }
    }
    if (!gone && (revents & POLLOUT) != 0 && !s.out.empty()) {
      const ssize_t sent = send(fd, s.out.data(), s.out.size(), MSG_NOSIGNAL);
      if (sent > 0) {
        s.out.erase(0, static_cast<size_t>(sent));
      } else if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        gone = true;
      }
    }
  }
  close(fd);
  if (s.pc < options_.script.size() && !s.closing) {
    const ScriptStep& step = options_.script[s.pc];
    std::fprintf(stderr, "varnholt-server: client left at script line %d\n", step.line);
    if (step.kind == ScriptStep::Kind::kExpect) failed_ = true;
  }
  Note("client gone");
}

}  // namespace vh::server
