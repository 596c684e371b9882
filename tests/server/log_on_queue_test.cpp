// Many new accounts at once at the default hash cost: the hashes run on a pool, and the time a
// request waits for its turn there does not count against the log-on time-out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_client.h"
#include "protocol/message_types.h"
#include "protocol/outbound.h"
#include "server/network/server_process.h"
#include "world_data.h"

namespace vh::server {
namespace {

std::vector<uint8_t> Bytes(const OutMessage& m) {
  return std::vector<uint8_t>(m.data(), m.data() + m.length());
}

TEST(LogOnQueueTest, AccountsQueuedForTheirHashOutwaitTheLogOnTimeOut) {
  std::string error;
  const std::string data = WorldDataDir(error);
  ASSERT_FALSE(data.empty()) << error;
  ServerProcess server;
  // One hashing thread and forty accounts at the default cost (each hash some tens of
  // milliseconds): the last ones wait well over the second of the time-out for their turn,
  // while a second is ample for the server to read each request.
  const size_t count = 40;
  ASSERT_TRUE(server.Start({"--world", data, "--db", ":memory:", "--logon-timeout", "1000",
                            "--hash-threads", "1", "--max-per-address", "200"},
                           error))
      << error;
  std::vector<FrameClient> clients(count);
  for (size_t i = 0; i < count; ++i) {
    ASSERT_TRUE(clients[i].Connect(server.Port())) << i;
    ASSERT_TRUE(clients[i].Send({2, 10, 0}));
    ASSERT_TRUE(
        clients[i].Send(Bytes(outbound::CreateAccount("crowd" + std::to_string(i), "crowded1"))));
  }
  // The answers stay readable in the socket even if the server closes it after them.
  for (size_t i = 0; i < count; ++i) {
    const auto got = clients[i].Until(Code(InType::kIdCreated), 30000);
    EXPECT_FALSE(FirstOf(got, Code(InType::kIdCreated)).empty()) << "account " << i;
  }
}

}  // namespace
}  // namespace vh::server
