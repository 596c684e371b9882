// What a client sends the game server, through one connection's receive ring and framer into
// the game (log-on, accounts, the world, chat commands), with the world's clock moving between
// the pieces. The first byte chooses the form of the input: even - raw bytes on the wire; odd -
// a list of messages (16-bit length, bytes), each put into a frame, so that the game sees
// arbitrary message contents. The host is an open server (any ID logs on, no password work)
// on the demo town, shared by all inputs; each input is a new connection.
#include <algorithm>
#include "common/message_frames.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "net/com_data.h"
#include "server/game/game_host.h"
#include "server/network/connection.h"
#include "world_data.h"

namespace {

// Takes what the game sends and drops it; remembers a closed connection.
class DiscardingOutlet : public vh::server::Outlet {
 public:
  void Send(uint32_t conn, std::span<const uint8_t> message) override {
    if (conn != current || closed) return;
    if (!connection->QueueMessage(message)) closed = true;  // a client that does not read
    connection->Sent(connection->Buffered());
  }
  void SendRaw(uint32_t, std::span<const uint8_t>) override {}
  void Close(uint32_t conn) override {
    if (conn == current) closed = true;
  }
  void LoggedOn(uint32_t) override {}

  uint32_t current = 0;
  vh::server::Connection* connection = nullptr;
  bool closed = false;
};

struct Host {
  Host() {
    std::string error;
    options.world_dir = vh::server::WorldDataDir(error);
    options.db_file = ":memory:";
    options.open = true;
    options.hash_cost = vh::server::HashCost::kMinimum;
    host = std::make_unique<vh::server::GameHost>(options, outlet);
    if (options.world_dir.empty() || !host->Open(error)) {
      std::fprintf(stderr, "server_stream_fuzz: %s\n", error.c_str());
      std::abort();
    }
  }
  vh::server::ServerOptions options;
  DiscardingOutlet outlet;
  std::unique_ptr<vh::server::GameHost> host;
  uint32_t next_conn = 1;
  uint32_t now = 1000;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static Host h;
  const std::vector<uint8_t> wire = vh::fuzz::StreamInput(data, size);
  vh::server::Connection connection(h.next_conn++);
  h.outlet.current = connection.Id();
  h.outlet.connection = &connection;
  h.outlet.closed = false;
  h.host->Opened(connection.Id(), "127.0.0.1", 0, h.now);
  // Pieces of up to 512 bytes, 50 ms apart, as a socket delivers them to the loop.
  for (size_t at = 0; at < wire.size() && !h.outlet.closed; at += 512) {
    const size_t n = std::min<size_t>(512, wire.size() - at);
    if (!connection.Store(wire.data() + at, static_cast<int>(n))) break;
    connection.TakeMessages([&](std::span<const uint8_t> message) {
      if (!h.outlet.closed) h.host->Received(connection.Id(), message, h.now);
    });
    h.now += 50;
    h.host->Advance(h.now);
  }
  h.host->Closed(connection.Id(), h.now);
  h.outlet.connection = nullptr;
  h.now += 1000;
  h.host->Advance(h.now);
  return 0;
}
