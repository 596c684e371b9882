#include "server/network/server_core.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "net/frame_codec.h"
#include "platform/clock.h"
#include "protocol/message_types.h"
#include "protocol/request_messages.h"
#include "server/game/game_host.h"
#include "server/log/server_log.h"
#include "server/network/socket_address.h"
#include "server/replay/replay_service.h"
#include "server/script/script_service.h"

namespace vh::server {

namespace {

constexpr uint32_t kSlowReadIntervalMs = 1000;
// Refused connections are logged at most this often.
constexpr uint32_t kRefusalLogMs = 1000;
// Descriptors kept back from the connection cap for listeners, the database and the like.
constexpr int kReservedFds = 32;
// The password field of the log-on and create-account requests starts after the type and the
// ID field.
constexpr size_t kPasswordOffset = 1 + AccountRequest::kFieldWidth;

// Raises the descriptor limit as far as allowed and returns how many connections fit in it.
int ConnectionRoom() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 256;
  if (limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
  }
  const rlim_t room = limit.rlim_cur > static_cast<rlim_t>(1 << 20) ? (1 << 20) : limit.rlim_cur;
  return std::max(static_cast<int>(room) - kReservedFds, 1);
}

int64_t SteadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

Server::Server(ServerOptions options) : options_(std::move(options)) {
  started_ns_ = SteadyNanos();
}

Server::~Server() {
  for (auto& [id, client] : clients_) close(client->fd);
  if (epoll_fd_ >= 0) close(epoll_fd_);
  for (int fd : listen_fds_) close(fd);
  for (int fd : wake_pipe_) {
    if (fd >= 0) close(fd);
  }
  if (record_ != nullptr) std::fclose(record_);
}

uint32_t Server::Now() const {
  return static_cast<uint32_t>((SteadyNanos() - started_ns_) / 1000000);
}

bool Server::Start(std::string& error) {
  if (pipe2(wake_pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  if (!options_.refuse) {
    if (options_.has_replay) {
      service_ = std::make_unique<ReplayService>(options_.replay, static_cast<Outlet&>(*this));
    } else if (options_.world_dir.empty()) {
      service_ = std::make_unique<ScriptService>(options_, static_cast<Outlet&>(*this));
    } else {
      service_ = MakeGameService(options_, static_cast<Outlet&>(*this), error);
      if (service_ == nullptr) return false;
    }
  }
  // Every host on one port: the first picks it when --port is 0, the others take the same.
  int port = options_.port;
  for (size_t i = 0; i < options_.hosts.size(); ++i) {
    if (!Listen(options_.hosts[i], static_cast<int>(i), port, error)) return false;
    port = port_;
    if (options_.refuse) break;
  }
  max_connections_ = std::min(options_.max_connections, ConnectionRoom());
  if (!OpenEvents(error)) return false;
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
  stop_ = true;
  if (wake_pipe_[1] >= 0) {
    const char c = 'x';
    [[maybe_unused]] const ssize_t n = write(wake_pipe_[1], &c, 1);
  }
}

void Server::Reload() {
  reload_ = true;
  if (wake_pipe_[1] >= 0) {
    const char c = 'r';
    [[maybe_unused]] const ssize_t n = write(wake_pipe_[1], &c, 1);
  }
}

void Server::ApplyReload() {
  Log(LogLevel::kNotice, "saving and reading the configuration again");
  service_->Save(Now());
  if (!reader_) return;
  ServerOptions fresh;
  std::string error;
  if (!reader_(fresh, error)) {
    Log(LogLevel::kError, "the configuration is kept as it was: " + error);
    return;
  }
  const auto keep = [](const char* what) {
    Log(LogLevel::kWarning, std::string(what) + " changes only with a restart");
  };
  if (fresh.hosts != options_.hosts || fresh.port != options_.port) keep("where it listens");
  if (fresh.db_file != options_.db_file) keep("the database");
  if (fresh.world_dir != options_.world_dir) keep("the world");
  if (fresh.hash_cost != options_.hash_cost) keep("the hash cost");
  options_.logon_timeout_ms = fresh.logon_timeout_ms;
  options_.idle_timeout_ms = fresh.idle_timeout_ms;
  options_.max_connections = fresh.max_connections;
  options_.max_per_address = fresh.max_per_address;
  options_.operators = fresh.operators;
  max_connections_ = std::min(options_.max_connections, ConnectionRoom());
  ArmListeners();
  Soon(Now());  // the time-outs may have changed
  Log(LogLevel::kNotice,
      "configuration read" +
          (options_.config_file.empty() ? std::string() : " from " + Quoted(fresh.config_file)));
}

void Server::Record(std::span<const uint8_t> message) {
  if (record_ == nullptr && !options_.verbose) return;
  const int type = message.empty() ? 0 : message[0];
  std::string hex = ToHex(message.data(), static_cast<int>(message.size()));
  if (service_->MasksPasswords() &&
      (type == Code(OutType::kLogOn) || type == Code(OutType::kCreateAccount)) &&
      hex.size() > 2 * kPasswordOffset) {
    // No password is ever written anywhere, not even in the record.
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

void Server::Send(uint32_t conn, std::span<const uint8_t> message) {
  Frame(conn, message, false);
}

void Server::SendNews(uint32_t conn, std::span<const uint8_t> message) {
  Frame(conn, message, true);
}

void Server::Frame(uint32_t conn, std::span<const uint8_t> message, bool news) {
  Client* const* it = by_id_.Find(conn);
  if (it == nullptr || (*it)->shut) return;
  // The same message mostly goes to many connections in a row (a step to everybody who sees
  // it): it is framed once.
  message = message.first(std::min<size_t>(message.size(), kMaxMessageBytes));
  if (!std::equal(message.begin(), message.end(), last_message_.begin(), last_message_.end())) {
    last_message_.assign(message.begin(), message.end());
    const int length = static_cast<int>(message.size());
    last_frame_.resize(static_cast<size_t>(EncodedFrameLength(length)));
    EncodeFrameText(message.data(), length, last_frame_.data());
  }
  (*it)->link.QueueRaw(last_frame_);
  Queued(**it, news);
}

void Server::SendRaw(uint32_t conn, std::span<const uint8_t> bytes) {
  Client* const* it = by_id_.Find(conn);
  if (it == nullptr || (*it)->shut) return;
  (*it)->link.QueueRaw(bytes);
  Queued(**it);
}

void Server::Close(uint32_t conn) {
  Client* const* it = by_id_.Find(conn);
  if (it == nullptr) return;
  // What it was told last leaves now; the close follows.
  (*it)->closing = true;
  Queued(**it);
  Soon(Now());
}

void Server::LoggedOn(uint32_t conn) {
  Client* const* it = by_id_.Find(conn);
  if (it == nullptr) return;
  (*it)->logged_on = true;
  Soon(Now() + static_cast<uint32_t>(options_.idle_timeout_ms));
}

void Server::Checking(uint32_t conn, bool checking) {
  Client* const* it = by_id_.Find(conn);
  if (it == nullptr) return;
  (*it)->checking = checking;
  if (!checking) {
    (*it)->opened_at = Now();
    Soon((*it)->opened_at + static_cast<uint32_t>(options_.logon_timeout_ms));
  }
}

void Server::LogRefusal(const std::string& peer, const char* why) {
  // A flood of connections is logged a line a second, not a line a connection: the log must
  // not become the flood's work.
  const uint32_t now = Now();
  if (refusals_logged_ && Elapsed(now, last_refusal_log_) < static_cast<int32_t>(kRefusalLogMs)) {
    ++refusals_unlogged_;
    return;
  }
  std::string line = peer + ": refused: " + why;
  if (refusals_unlogged_ > 0) {
    line += " (and " + std::to_string(refusals_unlogged_) + " more refused before)";
  }
  Log(LogLevel::kWarning, line);
  refusals_logged_ = true;
  last_refusal_log_ = now;
  refusals_unlogged_ = 0;
}

int Server::PerAddress(const std::string& peer) const {
  int count = 0;
  for (const auto& [id, client] : clients_) count += client->peer == peer ? 1 : 0;
  return count;
}

void Server::Accept(int listener) {
  while (true) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    const int fd = accept4(listen_fds_[static_cast<size_t>(listener)],
                           reinterpret_cast<sockaddr*>(&addr), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;  // EAGAIN: taken all; anything else: the next poll tries again
    std::string peer = AddressText(addr);
    const bool all_full = static_cast<int>(clients_.size()) >= max_connections_;
    if (all_full || PerAddress(peer) >= options_.max_per_address) {
      // Full: closed at once, so that a flood of connections costs nothing but this.
      close(fd);
      LogRefusal(peer, all_full ? "the server is full" : "too many from this address");
      continue;
    }
    // Small messages go out at once: without this a step waits for the acknowledgement of the
    // last one, up to 40 ms.
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const uint32_t now = Now();
    auto client = std::make_unique<Client>(next_id_++);
    client->fd = fd;
    client->peer = std::move(peer);
    client->listener = listen_index_[static_cast<size_t>(listener)];
    client->opened_at = now;
    client->last_heard = now;
    client->next_read = now;
    const uint32_t id = client->link.Id();
    Client& added = *client;
    by_id_.Put(id, client.get());
    clients_.emplace(id, std::move(client));
    Arm(added, now);
    if (service_->WantsLogOn()) Soon(now + static_cast<uint32_t>(options_.logon_timeout_ms));
    handling_ = id;
    service_->Opened(id, added.peer, added.listener, now);
    handling_ = 0;
  }
  ArmListeners();
}

void Server::ReadFrom(Client& client, uint32_t now) {
  uint8_t chunk[kRecvBufferSize];
  bool gone = false;
  while (client.link.ReceiveRoom() > 0) {
    int want = client.link.ReceiveRoom();
    if (options_.slow_read) want = std::min(want, options_.slow_read_bytes);
    const ssize_t got = recv(client.fd, chunk, static_cast<size_t>(want), 0);
    if (got > 0) {
      client.link.Store(chunk, static_cast<int>(got));
      if (options_.slow_read) {
        client.next_read = now + kSlowReadIntervalMs;
        Soon(client.next_read);
        break;
      }
      // A short read took all there was: the next event tells of more, or of the end.
      if (got < want) break;
      continue;
    }
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (got < 0 && errno == EINTR) continue;
    gone = true;  // end of stream or a reset
    if (got < 0) client.dead_why = std::string("dropped: ") + std::strerror(errno);
    break;
  }
  const uint32_t id = client.link.Id();
  const bool deliver = !client.closing;
  client.link.TakeMessages([&](std::span<const uint8_t> message) {
    Record(message);
    client.last_heard = now;
    // A request that makes the service close the connection ends delivery from it.
    if (deliver && !client.closing) {
      handling_ = id;
      service_->Received(id, message, now);
      handling_ = 0;
    }
  });
  if (gone) {
    client.dead = true;
    Soon(now);
  }
  Arm(client, now);
}

void Server::Drop(uint32_t conn, const char* why) {
  const auto it = clients_.find(conn);
  if (it == clients_.end()) return;
  Client& client = *it->second;
  if (why != nullptr) Log(LogLevel::kNotice, client.peer + ": " + why);
  close(client.fd);  // which also takes it out of the epoll set
  if (client.urgent) std::erase(answers_, &client);
  if (client.listed) std::erase(gathered_[conn % slots_], &client);
  std::unique_ptr<Client> gone = std::move(it->second);
  clients_.erase(it);
  by_id_.Erase(conn);
  service_->Closed(conn, Now());
  ArmListeners();
}

}  // namespace vh::server
