#pragma once
#include "app/data_set_fixture.h"
#include "app/game_client.h"
#include "core/server_wire.h"
#include "platform/fake/fake_platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vh::testing {

// The own character's id in EnterMap.
inline constexpr ObjectId kMe = 77;

// The assembled client on the fake platform over a temporary data folder.
class GameTest : public ::testing::Test {
 protected:
  GameTest() : folder(temp.path()) {
    options.system_font = false;
    options.config_dir = config.path();
  }

  void Make(bool with_data = true) {
    if (with_data) WriteDataSet(temp);
    game = std::make_unique<GameClient>(platform, folder, options);
  }
  // Starts and lets the connect complete.
  void Connect() {
    game->Start();
    game->Step();
    ASSERT_TRUE(platform.fake_socket.Connected());
  }
  void Steps(int n) {
    for (int i = 0; i < n && game->Step(); ++i) {
    }
  }
  void Key(KeyCode key, uint8_t shift = 0) {
    InputEvent down;
    down.type = InputEvent::Type::kKeyDown;
    down.key = key;
    down.shift = shift;
    platform.PushEvent(down);
    InputEvent up = down;
    up.type = InputEvent::Type::kKeyUp;
    platform.PushEvent(up);
  }
  void Type(const std::string& text) {
    InputEvent e;
    e.type = InputEvent::Type::kText;
    e.text = text;
    platform.PushEvent(e);
  }
  void Event(InputEvent::Type type) {
    InputEvent e;
    e.type = type;
    platform.PushEvent(e);
  }
  // The server sends a message.
  void Receive(const OutMessage& m) { PushMessage(platform.fake_socket, m); }
  // Every message the client wrote so far, decoded (padded to a multiple of three bytes).
  std::vector<Bytes> Sent() const { return SentMessages(platform.fake_socket); }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : platform.fake_dialogs.boxes()) texts.push_back(box.text);
    return texts;
  }
  uint16_t Shown(int x, int y) const { return platform.fake_display.Pixel(x, y); }

  // Message 27: the player enters map_text ("file,title") at (x, y), darkness 0.
  static OutMessage EnterMap(const std::string& map_text, uint16_t x, uint16_t y) {
    OutMessage m(27);
    m.U8(0).U32(kMe).U32(0).U16(4).U16(x).U16(y);
    for (int i = 0; i < 13 + 9; ++i) m.U8(0);
    m.U8(0).WordString(map_text);
    return m;
  }

  // Logs on through the keyboard and has the server accept it.
  void LogOn() {
    Connect();
    Key(KeyCode::kEnter);
    Type("hero");
    Key(KeyCode::kEnter);
    Type("secret");
    Key(KeyCode::kEnter);
    Steps(3);
    Receive(OutMessage(4));
    Steps(3);
  }

  // Logged on and standing at (10, 8) facing south on the small map; nothing sent yet.
  void Enter() {
    Make();
    LogOn();
    Receive(EnterMap("town.map,Town", 10, 8));
    Steps(3);
    ASSERT_EQ(game->main().PlayerId(), kMe);
    platform.fake_socket.ClearWritten();
  }
  // A click in the middle of a control.
  void Press(const Control& c) {
    const Rect r = c.ScreenRect();
    for (auto type :
         {InputEvent::Type::kMouseMove, InputEvent::Type::kMouseDown, InputEvent::Type::kMouseUp}) {
      InputEvent e;
      e.type = type;
      e.x = r.x + r.width / 2;
      e.y = r.y + r.height / 2;
      e.clicks = 1;
      platform.PushEvent(e);
    }
  }
  // How many messages of the type the client sent.
  int CountSent(uint8_t type) const {
    int count = 0;
    for (const Bytes& m : Sent()) count += !m.empty() && m[0] == type;
    return count;
  }
  // Lets more than the game-key gate pass.
  void PassGate() {
    const uint32_t start = platform.fake_clock.Now();
    while (platform.fake_clock.Now() - start <= GameViewInput::kGameKeyGate) game->Step();
  }

  TempFolder temp;
  TempFolder config;  // the user's configuration folder
  DataFolder folder;
  FakePlatform platform;
  GameOptions options;
  std::unique_ptr<GameClient> game;
};

}  // namespace vh::testing
