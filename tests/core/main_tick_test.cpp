#include "core/client_fixture.h"
#include "protocol/outbound.h"

#include <string>

namespace vh::testing {
namespace {

class MainTickTest : public ClientTest {
 protected:
  // Runs one tick at the current fake time.
  void Tick() { main().Tick().Timer1Timer(); }
  std::vector<std::string> DrawCalls() const {
    std::vector<std::string> out;
    for (const std::string& c : parts.log.calls)
      if (c.rfind("scene.", 0) == 0 || c == "map.DrawTiles" || c == "manager.DrawAll")
        out.push_back(c);
    return out;
  }
};

TEST_F(MainTickTest, StepsRunInOrder) {
  Connect();
  RunFor(100);
  main().SetPlayerId(7);
  main().Session().TimerNetStateTimer();
  parts.manager.hover_text = "Bob :smith";
  parts.manager.changed = true;
  Receive(OutMessage(13).U16(1).U16(2).WordString("hi"));
  parts.log.calls.clear();
  platform.fake_clock.Advance(50);
  Tick();
  const std::string now = std::to_string(platform.fake_clock.Now());
  EXPECT_EQ(parts.log.calls,
            (std::vector<std::string>{"bottom.NetState Send", "bottom.AddChatLine hi",
                                      "bottom.Profile Bob :smith", "manager.UpdateAll " + now,
                                      "scene.BeginFrame", "map.DrawTiles", "manager.DrawAll",
                                      "scene.FinishFrame", "scene.Present", "click.Perform"}));
  EXPECT_TRUE(parts.manager.hover_text.empty());
  EXPECT_EQ(Sent().back(), Padded({52, 0, 0}));
}

// A burst far larger than one tick takes (4096 bytes) waits in the socket, and writes that
// block keep the send queue full; neither wakes the loop between ticks: every round sleeps
// until the next tick, and the backlog is worked off tick by tick.
TEST_F(MainTickTest, BacklogInTheSocketOrTheSendQueueNeverMakesTheLoopSpin) {
  Connect();
  RunFor(100);
  socket().SetWriteLimit(-1);
  while (main().SendData(outbound::Chat(std::string(200, 'a')))) {
  }
  Bytes burst;
  while (burst.size() < 700 * 1024) {
    TComData frame;
    EncodeMessage(ToCom(OutMessage(13).U16(1).U16(2).WordString(std::string(100, 'b'))), frame);
    burst.insert(burst.end(), frame.Data.begin(), frame.Data.begin() + frame.Len);
  }
  socket().PushIncoming(burst);
  int previous_left = socket().BytesWaiting();
  for (int second = 0; second < 3; ++second) {
    const size_t waits_before = platform.waits().size();
    RunFor(1000);
    const std::vector<int> waits(platform.waits().begin() + waits_before, platform.waits().end());
    EXPECT_LE(waits.size(), 1000u / MainTick::kTickInterval + 1) << second;
    for (int w : waits) EXPECT_GT(w, 0) << second;
    const int left = socket().BytesWaiting();
    EXPECT_GT(left, 0) << second;
    EXPECT_LT(left, previous_left) << second;
    previous_left = left;
  }
}

TEST_F(MainTickTest, SendIntervalBatchesMessages) {
  Connect();
  RunFor(100);
  const size_t writes_before = socket().write_calls().size();
  Receive(OutMessage(51).U16(200));
  RunFor(50);
  ASSERT_EQ(main().Session().Net().SendInterval, 200u);
  const uint32_t start = platform.fake_clock.Now();
  // Three messages queued 50 ms apart leave together in one write.
  for (int i = 0; i < 3; ++i) {
    main().SendData(outbound::Turn(static_cast<uint16_t>(i)));
    RunFor(50);
  }
  RunFor(250);
  const auto& calls = socket().write_calls();
  ASSERT_EQ(calls.size(), writes_before + 1);
  EXPECT_EQ(calls.back().asked, 3 * EncodedFrameLength(3));
  EXPECT_LE(Elapsed(platform.fake_clock.Now(), start), 500);
}

// With no interval set, each message leaves with the next tick: three messages 50 ms apart make
// three writes.
TEST_F(MainTickTest, ZeroIntervalFlushesEveryTick) {
  Connect();
  RunFor(100);
  const size_t before = socket().write_calls().size();
  for (int i = 0; i < 3; ++i) {
    main().SendData(outbound::Turn(static_cast<uint16_t>(i)));
    RunFor(50);
  }
  EXPECT_EQ(socket().write_calls().size(), before + 3);
}

TEST_F(MainTickTest, ProbeEveryFiveSecondsAndItsAnswer) {
  Connect();
  RunFor(4900);
  EXPECT_FALSE(main().Session().Net().NetStatePending);
  RunFor(200);
  EXPECT_EQ(parts.bottom.net_state, "Send");
  EXPECT_EQ(Sent().back(), Padded({52, 0, 0}));
  const uint32_t sent_at = main().Session().Net().PingSentAt;
  platform.fake_clock.Set(sent_at + 87);
  Receive(OutMessage(253));
  Tick();
  EXPECT_EQ(parts.bottom.net_state, "   87");
}

TEST_F(MainTickTest, NoAnswerLeavesSend) {
  Connect();
  RunFor(5100);
  // This ends at 8100 ms, before a second probe at 10 seconds could write "Send" again and hide a
  // lost label.
  RunFor(3000);
  EXPECT_EQ(parts.bottom.net_state, "Send");
}

TEST_F(MainTickTest, DrawFrameConditions) {
  MakeClient();
  struct Case {
    const char* what;
    bool visible_display;
    ObjectId player;
    RecordingPanel* panel;
    bool help;
    bool draws;
  } cases[] = {
      {"all clear", true, 5, nullptr, false, true},
      {"minimised", false, 5, nullptr, false, false},
      {"logged out", true, 0, nullptr, false, false},
      {"spell book", true, 5, &parts.spell_book, false, false},
      {"notice board", true, 5, &parts.notice, false, false},
      {"help", true, 5, nullptr, true, false},
      {"inventory", true, 5, &parts.items, false, true},
      {"attributes", true, 5, &parts.attributes, false, true},
  };
  for (const Case& c : cases) {
    platform.fake_display.SetVisible(c.visible_display);
    main().SetPlayerId(c.player);
    if (c.panel) c.panel->visible = true;
    parts.help.visible = c.help;
    parts.log.calls.clear();
    main().Tick().DrawFrame();
    EXPECT_EQ(!DrawCalls().empty(), c.draws) << c.what;
    if (c.panel) c.panel->visible = false;
  }
}

TEST_F(MainTickTest, RedrawOnlyWhenSomethingAsksForIt) {
  MakeClient();
  main().SetPlayerId(5);
  struct Case {
    const char* what;
    bool changed, redraw, scroll, menu, draws;
  } cases[] = {
      {"nothing", false, false, false, false, false},
      {"world changed", true, false, false, false, true},
      {"redraw requested", false, true, false, false, true},
      {"scroll page", false, false, true, false, true},
      {"overlay menu", false, false, false, true, true},
  };
  for (const Case& c : cases) {
    parts.manager.changed = c.changed;
    if (c.redraw) main().State().RequestRedraw();
    parts.scene.scroll_running = c.scroll;
    parts.menu.shown = c.menu;
    parts.log.calls.clear();
    platform.fake_clock.Advance(50);
    Tick();
    EXPECT_EQ(parts.log.Has("scene.BeginFrame"), c.draws) << c.what;
    EXPECT_FALSE(main().State().RedrawRequested()) << c.what;
  }
}

TEST_F(MainTickTest, FollowOrderBecomesAWalkAfter1800ms) {
  MakeClient();
  platform.fake_clock.Set(10000);
  Dispatch(OutMessage(63).U16(30).U16(31));
  platform.fake_clock.Set(11800);
  Tick();
  EXPECT_EQ(parts.click.order.Action, ClickKind::kNone);
  EXPECT_TRUE(main().Handlers().Follow().Pending);
  platform.fake_clock.Set(11801);
  Tick();
  EXPECT_EQ(parts.click.order.Action, ClickKind::kWalk);
  EXPECT_EQ(parts.click.order.X, 30);
  EXPECT_EQ(parts.click.order.Y, 31);
  EXPECT_FALSE(main().Handlers().Follow().Pending);
}

TEST_F(MainTickTest, MouseWalkWithin1800msDropsTheFollowOrder) {
  MakeClient();
  platform.fake_clock.Set(10000);
  Dispatch(OutMessage(63).U16(30).U16(31));
  platform.fake_clock.Set(10500);
  parts.click.order.Action = ClickKind::kWalk;  // the player clicked a cell
  parts.click.order.X = 3;
  parts.click.order.Y = 4;
  Tick();
  EXPECT_FALSE(main().Handlers().Follow().Pending);
  platform.fake_clock.Set(13000);
  Tick();
  EXPECT_EQ(parts.click.order.X, 3);
  EXPECT_EQ(parts.click.order.Y, 4);
}

TEST_F(MainTickTest, IdleLoopSleepsUpToTheNextTick) {
  Connect();
  const uint64_t waited = platform.waited_ms();
  const uint32_t start = platform.fake_clock.Now();
  RunFor(1000);
  // The loop waits for the timers instead of spinning: all of the second was spent waiting.
  EXPECT_EQ(platform.waited_ms() - waited,
            static_cast<uint64_t>(Elapsed(platform.fake_clock.Now(), start)));
}

}  // namespace
}  // namespace vh::testing
