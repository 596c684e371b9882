// The event loop: epoll, the turns, and when the gathered output is written.
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/clock.h"
#include "server/log/server_log.h"
#include "server/network/server_core.h"

namespace vh::server {

namespace {

constexpr uint32_t kLingerMs = 2000;
// Under load the loop takes in requests at most this often.
constexpr int64_t kTakeInNs = 1000000;

// What an event is about: the tag in the upper half of its data, a client's number or a
// listener's index in the lower.
constexpr uint64_t kWakeTag = 1ULL << 32;
constexpr uint64_t kServiceTag = 2ULL << 32;
constexpr uint64_t kListenTag = 3ULL << 32;
constexpr uint64_t kClientTag = 4ULL << 32;
constexpr uint64_t kTagMask = 0xFFFFFFFFULL << 32;

int64_t SteadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool Reached(uint32_t now, uint32_t at) {
  return Elapsed(now, at) >= 0;
}

}  // namespace

bool Server::Watch(int fd, uint32_t events, uint64_t tag) {
  epoll_event event{};
  event.events = events;
  event.data.u64 = tag;
  return epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, fd, &event) == 0;
}

bool Server::OpenEvents(std::string& error) {
  epoll_fd_ = epoll_create1(EPOLL_CLOEXEC);
  if (epoll_fd_ < 0 || !Watch(wake_pipe_[0], EPOLLIN, kWakeTag)) {
    error = std::string("epoll: ") + std::strerror(errno);
    return false;
  }
  if (service_ != nullptr) {
    if (const int fd = service_->WakeFd(); fd >= 0 && !Watch(fd, EPOLLIN, kServiceTag)) {
      error = std::string("epoll: ") + std::strerror(errno);
      return false;
    }
    slots_ = std::max<uint32_t>(1, service_->GatherMs() / kTickMs);
  }
  gathered_.assign(slots_, {});
  ArmListeners();
  return true;
}

void Server::ArmListeners() {
  const bool room = static_cast<int>(clients_.size()) < max_connections_;
  if (room == listening_ || epoll_fd_ < 0) return;
  listening_ = room;
  for (size_t l = 0; l < listen_fds_.size(); ++l) {
    if (room) {
      Watch(listen_fds_[l], EPOLLIN, kListenTag | l);
    } else {
      epoll_ctl(epoll_fd_, EPOLL_CTL_DEL, listen_fds_[l], nullptr);
    }
  }
}

void Server::Arm(Client& client, uint32_t now) {
  uint32_t events = 0;
  if (!client.dead) {
    const bool may_read = !options_.slow_read || Reached(now, client.next_read);
    if (may_read && client.link.ReceiveRoom() > 0) events |= EPOLLIN;
    if (client.blocked && client.link.HasOutput()) events |= EPOLLOUT;
  }
  if (events == client.armed) return;
  // A socket registered for nothing would still report a hang-up, again and again: it is
  // taken out of the set instead.
  epoll_event event{};
  event.events = events;
  event.data.u64 = kClientTag | client.link.Id();
  const int op = events == 0 ? EPOLL_CTL_DEL : client.armed == 0 ? EPOLL_CTL_ADD : EPOLL_CTL_MOD;
  epoll_ctl(epoll_fd_, op, client.fd, &event);
  client.armed = events;
}

void Server::Queued(Client& client, bool news) {
  const uint32_t id = client.link.Id();
  if (slots_ <= 1 || (!news && (id == handling_ || client.closing))) {
    if (!client.urgent) {
      client.urgent = true;
      answers_.push_back(&client);
    }
  } else if (!client.listed) {
    client.listed = true;
    gathered_[id % slots_].push_back(&client);
  }
  if (client.link.Overflowed()) Soon(Now());
}

void Server::WriteListed(std::vector<Client*>& conns, bool answers) {
  for (Client* listed : conns) {
    Client& client = *listed;
    if (answers) {
      client.urgent = false;
    } else {
      client.listed = false;
    }
    if (client.link.HasOutput() && !client.dead && !client.blocked) WriteTo(client);
  }
  conns.clear();
}

void Server::WriteAnswers(uint32_t now) {
  if (answers_.empty()) return;
  // The service stores what the output tells before it leaves.
  service_->Flushing(now);
  WriteListed(answers_, true);
}

void Server::Flush(uint32_t now) {
  // The slots whose ticks came since the last flush (all of them after a long wait).
  const uint32_t tick = now / kTickMs;
  const uint32_t passed = flushed_once_ ? std::min(tick - flushed_tick_, slots_) : slots_;
  flushed_once_ = true;
  flushed_tick_ = tick;
  bool any = !answers_.empty();
  for (uint32_t k = 0; k < passed && !any; ++k) any = !gathered_[(tick - k) % slots_].empty();
  if (!any) return;
  service_->Flushing(now);
  WriteListed(answers_, true);
  for (uint32_t k = 0; k < passed; ++k) WriteListed(gathered_[(tick - k) % slots_], false);
}

void Server::WriteTo(Client& client) {
  const bool was_blocked = client.blocked;
  client.blocked = false;
  while (client.link.HasOutput()) {
    const std::span<const uint8_t> out = client.link.Output();
    const ssize_t sent = send(client.fd, out.data(), out.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      client.link.Sent(static_cast<size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      client.blocked = true;
      break;
    }
    client.dead = true;
    client.dead_why = std::string("dropped: ") + std::strerror(errno);
    break;
  }
  const uint32_t now = Now();
  if (client.dead) Soon(now);
  // A connection to close is shut at the next sweep.
  if (client.closing && !client.link.HasOutput()) Soon(now);
  if (epoll_fd_ >= 0 && (client.dead || client.blocked != was_blocked)) Arm(client, now);
}

void Server::Soon(uint32_t at) {
  if (!deadline_known_ || Elapsed(at, next_deadline_) < 0) next_deadline_ = at;
  deadline_known_ = true;
}

void Server::Sweep(uint32_t now) {
  // Nothing falls due before the soonest time noted: the connections are not looked at.
  if (!deadline_known_ || !Reached(now, next_deadline_)) return;
  deadline_known_ = false;
  std::vector<std::pair<uint32_t, const char*>> drops;
  const bool log_on = service_->WantsLogOn();
  for (auto& [id, c] : clients_) {
    Client& client = *c;
    if (client.dead) {
      drops.emplace_back(id, client.dead_why.empty() ? nullptr : client.dead_why.c_str());
      continue;
    }
    if (client.link.Overflowed()) {
      drops.emplace_back(id, "dropped: it does not read what it is sent");
      continue;
    }
    if (log_on && !client.logged_on && !client.closing && !client.checking) {
      if (Elapsed(now, client.opened_at) >= options_.logon_timeout_ms) {
        drops.emplace_back(id, "closed: no log-on in time");
        continue;
      }
      Soon(client.opened_at + static_cast<uint32_t>(options_.logon_timeout_ms));
    } else if (log_on && client.logged_on && !client.closing) {
      if (Elapsed(now, client.last_heard) >= options_.idle_timeout_ms) {
        drops.emplace_back(id, "closed: silent for too long");
        continue;
      }
      Soon(client.last_heard + static_cast<uint32_t>(options_.idle_timeout_ms));
    }
    if (client.shut) {
      if (Reached(now, client.linger_until)) {
        drops.emplace_back(id, nullptr);
        continue;
      }
      Soon(client.linger_until);
    } else if (client.closing && !client.link.HasOutput()) {
      // Half-close and keep reading, so that the client's last bytes are recorded and the
      // close arrives as an orderly end rather than a reset.
      shutdown(client.fd, SHUT_WR);
      client.shut = true;
      client.linger_until = now + kLingerMs;
      Soon(client.linger_until);
    }
    if (options_.slow_read) {
      Arm(client, now);
      if (!Reached(now, client.next_read)) Soon(client.next_read);
    }
  }
  for (const auto& [id, why] : drops) Drop(id, why);
}

int Server::WaitMs(uint32_t now) {
  // The soonest thing a turn has to do: a timer of the service, a connection's time-out, a
  // slot with news, a sweep after what happened to the connections.
  bool known = false;
  uint32_t at = 0;
  const auto consider = [&](uint32_t t) {
    if (!known || Elapsed(t, at) < 0) at = t;
    known = true;
  };
  if (deadline_known_) consider(next_deadline_);
  if (!answers_.empty()) consider(now);
  const uint32_t tick = now / kTickMs;
  for (uint32_t k = 1; k <= slots_; ++k) {
    if (!gathered_[(tick + k) % slots_].empty()) {
      consider((tick + k) * kTickMs);
      break;
    }
  }
  // The service is asked only when its timers could make the wait shorter.
  if (!known || Elapsed(at, next_turn_) > 0) {
    if (const int32_t ms = service_->MillisToNext(now); ms >= 0) {
      consider(now + static_cast<uint32_t>(ms));
    }
  }
  if (!known) return -1;
  // Turns are a tick apart at the least.
  return std::max({Elapsed(at, now), Elapsed(next_turn_, now), 0});
}

void Server::Handle(const epoll_event& event, uint32_t now) {
  const uint64_t tag = event.data.u64 & kTagMask;
  const uint32_t index = static_cast<uint32_t>(event.data.u64);
  if (tag == kWakeTag) {
    char drain[64];
    while (read(wake_pipe_[0], drain, sizeof drain) > 0) {
    }
  } else if (tag == kServiceTag) {
    // Work done off the loop: the service takes it in a turn now.
    next_turn_ = now;
  } else if (tag == kListenTag) {
    Accept(static_cast<int>(index));
  } else if (tag == kClientTag) {
    Client* const* it = by_id_.Find(index);
    if (it == nullptr) return;
    Client& client = **it;
    if ((event.events & (EPOLLIN | EPOLLHUP | EPOLLERR)) != 0) ReadFrom(client, now);
    if (!client.dead && (event.events & EPOLLOUT) != 0) {
      service_->Flushing(now);
      WriteTo(client);
    }
  }
}

int Server::Run() {
  if (options_.refuse) return 0;
  std::array<epoll_event, 256> events{};
  next_turn_ = Now();
  int64_t woke_ns = 0;
  while (!stop_ && !service_->Finished()) {
    if (reload_.exchange(false)) ApplyReload();
    uint32_t now = Now();
    if (Reached(now, next_turn_)) {
      service_->Advance(now);
      Flush(now);
      Sweep(now);
      next_turn_ = now + kTickMs;
      if (service_->Finished()) break;
    }
    // Requests keep coming under load: they are taken in at most once a millisecond, a few at
    // a time, rather than with a wake-up for each.
    if (const int64_t ns = SteadyNanos() - woke_ns; ns < kTakeInNs) {
      std::this_thread::sleep_for(std::chrono::nanoseconds(kTakeInNs - ns));
    }
    const int n =
        epoll_wait(epoll_fd_, events.data(), static_cast<int>(events.size()), WaitMs(Now()));
    woke_ns = SteadyNanos();
    if (n < 0 && errno != EINTR) {
      Log(LogLevel::kError, std::string("epoll_wait: ") + std::strerror(errno));
      break;
    }
    if (stop_) break;
    now = Now();
    for (int i = 0; i < n; ++i) Handle(events[static_cast<size_t>(i)], now);
    // The answers to what was read leave now.
    WriteAnswers(now);
  }
  const uint32_t now = Now();
  service_->Stopping(now);
  service_->Flushing(now);
  // Whatever the service said last (a farewell, a saved state) goes out if the client reads.
  for (auto& [id, client] : clients_) {
    if (!client->dead) WriteTo(*client);
  }
  std::vector<uint32_t> open;
  for (const auto& [id, client] : clients_) open.push_back(id);
  for (uint32_t id : open) Drop(id, nullptr);
  return service_->Status();
}

}  // namespace vh::server
