/*
 * Runs a minimal poll server on its own thread, as the baseline for the load clients. The
 * constructor has the port listening before it starts Run, which alone owns the peers; only stop_
 * and cpu_ns_ cross threads while it runs, both atomic. Each pass polls, accepts, decodes and
 * queues answers, then sends what is queued and publishes its CPU time.
 */
#include "relay_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "net/com_data.h"
#include "net/frame_codec.h"
#include "protocol/message_types.h"
#include "protocol/out_message.h"

namespace vh::bench {

namespace {

struct Peer {
  int fd;
  uint32_t id;
  TComData frame;
  std::string out;
};

void Queue(Peer& p, const OutMessage& m) {
  uint8_t text[kMaxMessageBytes / 3 * 4 + 8];
  const int n = EncodeFrameText(m.data(), m.length(), text);
  p.out.append(reinterpret_cast<const char*>(text), static_cast<size_t>(n));
}

// Measures the calling thread, so it must run on the relay's own thread; called from CpuMs it
// would report the reader's time.
long long ThreadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

}  // namespace

RelayServer::RelayServer() {
  listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const int one = 1;
  setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  // The address was bound with port 0, so the system chose a free port, and this reads back which.
  getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  listen(listen_fd_, SOMAXCONN);
  thread_ = std::thread([this] { Run(); });
}

// Run notices stop_ after at most one poll wait of 20 ms plus its current pass. The join must come
// before the close, because Run still uses the listening socket until then.
RelayServer::~RelayServer() {
  stop_ = true;
  thread_.join();
  close(listen_fd_);
}

// The figure from the end of the last finished pass, 0 before the first.
double RelayServer::CpuMs() const {
  return static_cast<double>(cpu_ns_.load()) / 1e6;
}

void RelayServer::Run() {
  std::vector<Peer> peers;
  std::vector<pollfd> fds;
  TComData message;
  char chunk[16384];
  uint32_t next_id = 1;
  while (!stop_) {
    fds.clear();
    // Slot 0 is the listening socket, so peer i sits in slot i + 1. Peers are only ever appended,
    // which keeps the two in step.
    fds.push_back({listen_fd_, POLLIN, 0});
    for (const Peer& p : peers) {
      fds.push_back({p.fd, static_cast<short>(POLLIN | (p.out.empty() ? 0 : POLLOUT)), 0});
    }
    poll(fds.data(), fds.size(), 20);
    if ((fds[0].revents & POLLIN) != 0) {
      for (int fd;
           (fd = accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        peers.push_back({fd, next_id++, TComData{}, {}});
      }
    }
    // Peers accepted in this pass have no slot yet and wait for the next one: with 3 polled and 2
    // just accepted, i stops at 3.
    for (size_t i = 0; i + 1 < fds.size() && i < peers.size(); ++i) {
      if ((fds[i + 1].revents & POLLIN) == 0) continue;
      const ssize_t got = recv(peers[i].fd, chunk, sizeof chunk, 0);
      for (ssize_t k = 0; k < got; ++k) {
        Peer& p = peers[i];
        if (!AddFrameChar(p.frame, static_cast<uint8_t>(chunk[k]))) continue;
        DecodeFrame(p.frame, message);
        ClearFrame(p.frame);
        const uint8_t type = message.Data[0];
        if (type == Code(OutType::kCreateAccount)) {
          Queue(p, OutMessage(Code(InType::kIdCreated)).U16(0));
        } else if (type == Code(OutType::kLogOn)) {
          Queue(p, OutMessage(Code(InType::kLogOnAccepted)).U16(0));
          OutMessage enter(Code(InType::kEnterMap));
          // RunPlayers reads this by offset: id at 2, direction at 10, x at 12, y at 14.
          enter.U8(0).U32(p.id).U32(0).U16(4).U16(33).U16(33);
          Queue(p, enter);
        } else if (type == Code(OutType::kStep) || type == Code(OutType::kChat)) {
          OutMessage out(Code(type == Code(OutType::kStep) ? InType::kStep : InType::kSpeech));
          out.U32(p.id);
          if (type == Code(OutType::kStep)) {
            // Direction, x and y are passed on unchanged; after the type byte and the id they land
            // at 5, 7 and 9.
            out.U16(static_cast<uint16_t>(message.Data[1] | message.Data[2] << 8))
                .U16(static_cast<uint16_t>(message.Data[3] | message.Data[4] << 8))
                .U16(static_cast<uint16_t>(message.Data[5] | message.Data[6] << 8));
          } else {
            out.U8(0).WordString("chat");
          }
          for (Peer& other : peers) {
            // A step skips its sender, while chat goes back to the speaker too. With 200 players
            // one step queues 199 copies, each encoded anew.
            if (other.fd != p.fd || type == Code(OutType::kChat)) Queue(other, out);
          }
        }
      }
    }
    for (Peer& p : peers) {
      if (p.out.empty()) continue;
      // Tried without waiting for POLLOUT; whatever the socket does not take stays in out for a
      // later pass.
      const ssize_t n = send(p.fd, p.out.data(), p.out.size(), MSG_NOSIGNAL);
      if (n > 0) p.out.erase(0, static_cast<size_t>(n));
    }
    cpu_ns_ = ThreadCpuNs();
  }
  for (const Peer& p : peers) close(p.fd);
}

}  // namespace vh::bench
