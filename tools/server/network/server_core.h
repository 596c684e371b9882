#pragma once
#include <sys/socket.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/network/connection.h"
#include "server/options/server_options.h"
#include "server/service/service.h"
#include "server/world/id_table.h"

namespace vh::server {

// The server's event loop: one thread, epoll(7) over the listening sockets, every client
// connection, a wake-up pipe and the service's descriptor. Each connection has its own receive
// ring and send queue; a client that sends too much waits (its ring is full, so it is not read),
// one that reads too little is dropped once its queue passes kMaxBufferedOutput, so neither holds
// the others up.
// Requests are read as they come (under load a few at a time, at most once a millisecond), and
// what a connection is sent while its own request is handled (the answer) is written right
// after. What it is sent otherwise (news of the others) is gathered
// for up to the service's gathering time and written in the connection's slot: the connections
// are shared out over the ticks of that time by their number, so that no turn writes to all of
// them and each gets its news in one send(2). A socket that takes only part of the output waits
// for EPOLLOUT and goes on from there. The timers of the service and the connections' time-outs
// run in turns at most once a tick of kTickMs.
// What the connections mean is the Service's: the scripted test server, or the game.
class Server : private Outlet {
 public:
  // The service's timers and the time-outs run at most once this often.
  static constexpr uint32_t kTickMs = 5;

  explicit Server(ServerOptions options);
  ~Server() override;
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Opens the service (the game's database and world), binds and listens on every host, and
  // prints "listening on PORT" on stdout. With refuse it only finds a port that nobody listens
  // on and prints that. False with a reason on failure.
  bool Start(std::string& error);
  int Port() const { return port_; }

  // Serves clients until Stop (or, with once, until the first client has gone). Returns the
  // service's status: 0, or 1 when a script step failed.
  int Run();
  // Makes Run return soon; may be called from another thread or a signal handler.
  void Stop();
  // Makes Run save and read the options again soon (SIGHUP); may be called from a signal
  // handler. The reader gives the new options (the command line over the configuration file).
  using OptionsReader = std::function<bool(ServerOptions& options, std::string& error)>;
  void SetOptionsReader(OptionsReader reader) { reader_ = std::move(reader); }
  void Reload();

 private:
  // What a send touches first (the flags, then the output queue at the start of the link), the
  // receive ring and frames after: a message for a thousand connections costs a cache line or
  // two of each, not three.
  struct Client {
    explicit Client(uint32_t id) : link(id) {}
    bool shut = false;     // write side shut, lingering for the client's last bytes
    bool closing = false;  // closes once its queue is empty
    bool blocked = false;  // the socket took part of the output: the rest waits for EPOLLOUT
    bool urgent = false;   // an answer waits: it leaves at the end of this turn
    bool listed = false;   // news waits in the connection's slot
    bool dead = false;     // the socket failed or the client closed: dropped at the next sweep
    Connection link;
    int fd = -1;
    std::string peer;  // the address, as text
    int listener = 0;
    uint32_t opened_at = 0;
    uint32_t last_heard = 0;  // the last message from it
    bool logged_on = false;
    bool checking = false;  // its log-on waits for the password work
    std::string dead_why;   // how the socket failed (empty: the client closed)
    uint32_t armed = 0;     // the events its socket is registered for (0: not registered)
    uint32_t linger_until = 0;
    uint32_t next_read = 0;
  };

  // Outlet
  void Send(uint32_t conn, std::span<const uint8_t> message) override;
  void SendNews(uint32_t conn, std::span<const uint8_t> message) override;
  void Frame(uint32_t conn, std::span<const uint8_t> message, bool news);
  void SendRaw(uint32_t conn, std::span<const uint8_t> bytes) override;
  void Close(uint32_t conn) override;
  void LoggedOn(uint32_t conn) override;
  void Checking(uint32_t conn, bool checking) override;

  uint32_t Now() const;
  // Binds every address the entry names (several separated by commas; a name may resolve to
  // several), all for one listener index.
  bool Listen(const std::string& entry, int listener, int port, std::string& error);
  bool ListenOn(const sockaddr* address, socklen_t length, const std::string& shown, int listener,
                int port, std::string& error);
  void Accept(int listener);
  void ReadFrom(Client& client, uint32_t now);
  void WriteTo(Client& client);
  // The events the loop waits for (server_loop.cpp).
  bool OpenEvents(std::string& error);
  bool Watch(int fd, uint32_t events, uint64_t tag);
  // Registers the client's socket for what it waits for now: input while it may read, room
  // for output while blocked; nothing once dead.
  void Arm(Client& client, uint32_t now);
  // Listens while there is room for another connection.
  void ArmListeners();
  void Handle(const struct epoll_event& event, uint32_t now);
  // The connection's output is due at the end of this turn (an answer: what it is sent while
  // its request is handled, or before it closes), or in its slot (news).
  void Queued(Client& client, bool news = false);
  // Writes the answers that wait.
  void WriteAnswers(uint32_t now);
  // Writes the answers and the news of the slots whose ticks have come.
  void Flush(uint32_t now);
  // Writes the listed connections' output; the service stores what it tells first.
  void WriteListed(std::vector<Client*>& conns, bool answers);
  // Milliseconds to wait for events: until the next turn is due, or -1.
  int WaitMs(uint32_t now);
  // Notes a time the sweep has to look at the connections again (now: one needs closing).
  void Soon(uint32_t at);
  // Once a time noted with Soon has come: shuts connections whose time is up, closes those
  // that are done or dropped, and notes when the next time-out falls.
  void Sweep(uint32_t now);
  void Drop(uint32_t conn, const char* why);
  void Record(std::span<const uint8_t> message);
  int PerAddress(const std::string& peer) const;
  void LogRefusal(const std::string& peer, const char* why);
  // Saves through the service and takes the options the reader gives, where they may change
  // while running (limits, time-out, operators); says which need a restart.
  void ApplyReload();

  ServerOptions options_;
  std::unique_ptr<Service> service_;
  std::vector<int> listen_fds_;
  std::vector<int> listen_index_;  // the listener (host entry) of each listening socket
  int wake_pipe_[2] = {-1, -1};
  int port_ = 0;
  int max_connections_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> reload_{false};
  OptionsReader reader_;
  FILE* record_ = nullptr;
  std::map<uint32_t, std::unique_ptr<Client>> clients_;
  // The same clients by id for the sends, many for every request.
  IdTable<Client*> by_id_;
  uint32_t next_id_ = 1;
  int64_t started_ns_ = 0;
  bool refusals_logged_ = false;
  uint32_t last_refusal_log_ = 0;
  int refusals_unlogged_ = 0;
  int epoll_fd_ = -1;
  bool listening_ = false;
  // Gathering: connections by slot (their number modulo the slots), listed while news waits;
  // the answers due at the end of the turn.
  uint32_t slots_ = 1;
  std::vector<std::vector<Client*>> gathered_;
  std::vector<Client*> answers_;
  uint32_t flushed_tick_ = 0;
  bool flushed_once_ = false;
  uint32_t handling_ = 0;  // the connection whose request the service handles now
  // The last message framed, for the next connection it goes to.
  std::vector<uint8_t> last_message_;
  std::vector<uint8_t> last_frame_;
  uint32_t next_turn_ = 0;
  bool deadline_known_ = false;
  uint32_t next_deadline_ = 0;  // the soonest time-out, linger or read of a connection
};

}  // namespace vh::server
