// Arbitrary server bytes into the whole assembled client on the demo data set: the dispatcher,
// the world with real maps, libraries and sprites, the scene drawing frames, the panels. The
// first byte chooses the form of the input as in the core's stream target: even - raw bytes on
// the wire; odd - a list of messages (16-bit length, bytes), each put into a frame.
//
// One client serves every input (building it loads the whole data set); each input starts
// from the logged-out state with empty receive buffers, as after a fresh connect. A client
// that closed (a message can end the program) is built anew.
#include "common/message_frames.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/game_client.h"
#include "platform/data_folder.h"
#include "platform/fake/fake_platform.h"
#include "world_data.h"

namespace {

struct Game {
  Game() {
    std::string error;
    const std::string dir = vh::server::WorldDataDir(error);
    if (dir.empty()) {
      std::fprintf(stderr, "game_stream_fuzz: %s\n", error.c_str());
      std::abort();
    }
    folder = std::make_unique<vh::DataFolder>(dir);
    options.system_font = false;
    options.config_dir = "";  // the user's configuration is not written
  }
  vh::GameClient& Client() {
    if (client && client->main().Closed()) {
      client.reset();
      platform = std::make_unique<vh::FakePlatform>();
    }
    if (!client) {
      client = std::make_unique<vh::GameClient>(*platform, *folder, options);
      client->Start();
      client->Step();  // the connect completes
    }
    return *client;
  }
  std::unique_ptr<vh::DataFolder> folder;
  vh::GameOptions options;
  std::unique_ptr<vh::FakePlatform> platform = std::make_unique<vh::FakePlatform>();
  std::unique_ptr<vh::GameClient> client;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static Game game;
  vh::GameClient& client = game.Client();
  client.main().ResetSession();
  client.client().sockets().ResetBuffers();
  game.platform->fake_dialogs.Clear();
  game.platform->fake_socket.ClearWritten();
  const std::vector<uint8_t> wire = vh::fuzz::StreamInput(data, size);
  game.platform->fake_socket.PushIncoming(wire);
  // Enough ticks to work off the receive ring at 4096 bytes per tick, and a few more for what
  // the world does after the last message.
  const size_t ticks = wire.size() / 4096 + 4;
  for (size_t i = 0; i < ticks && client.Step(); ++i) {
  }
  return 0;
}
