// Requests that no real client sends, from a logged-on player: control bytes in texts meant for
// others, and floods of every kind of request. Each row names the request and what the server
// must do with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game_host_fixture.h"
#include "server/accounts/log_on_throttle.h"
#include "server/log/outside_text.h"

namespace vh::server {
namespace {

// The texts of the chat lines (13) and speech (32) among the messages.
std::vector<std::string> TextsOf(const std::vector<Message>& sent) {
  std::vector<std::string> texts;
  for (const Message& m : sent) {
    if (m[0] == Code(InType::kChatLine)) texts.push_back(ReadWord(m, 5));
    if (m[0] == Code(InType::kSpeech)) texts.push_back(ReadWord(m, 6));
  }
  return texts;
}

TEST_F(GameHostTest, ControlBytesNeverReachAnotherPlayer) {
  auto host = MakeHost(":memory:", true);
  LogOn(*host, 1, "alice", "");
  LogOn(*host, 2, "bob", "");
  out_.Take(1);
  struct Case {
    const char* what;
    std::string line;
    std::string seen;  // what bob reads
  };
  const Case cases[] = {
      {"open chat with a forged whisper line and a terminal escape",
       "hi\rbobby=> fake whisper\x1b[31m\x07", "alice: hibobby=> fake whisper[31m"},
      {"a whisper with a line break", "/bob hi\r\nthere", "alice=> hithere"},
  };
  for (const Case& c : cases) {
    Ask(*host, 1, Bytes(outbound::Chat(c.line)));
    const std::vector<std::string> texts = TextsOf(out_.Take(2));
    ASSERT_EQ(texts.size(), 1u) << c.what;
    EXPECT_EQ(texts[0], c.seen) << c.what;
  }
  // A guild name loses its control bytes too.
  out_.Take(1);
  Ask(*host, 1, Bytes(outbound::Chat("@SETGUILD Red\x07Hand")));
  EXPECT_EQ(TextsOf(out_.Take(1)).at(0), "You now belong to the guild RedHand.");
}

TEST_F(GameHostTest, BoardPostsCannotForgeTheirHeader) {
  auto host = MakeHost(":memory:", true);
  LogOn(*host, 1, "alice", "");
  out_.Take(1);
  // A title with a line break would put a false author line under it: refused.
  const std::string text = "Come to the square\rFrom operator\x1b[0m, at dusk.\r";
  Ask(*host, 1, Bytes(outbound::SysopPost("Hi\rFrom operator", text)));
  EXPECT_NE(TextsOf(out_.Take(1)).at(0).find("rules"), std::string::npos);
  // The text keeps its line breaks and loses the escape.
  Ask(*host, 1, Bytes(outbound::SysopPost("Meeting", text)));
  EXPECT_EQ(TextsOf(out_.Take(1)).at(0), "Your message is number 1.");
  Ask(*host, 1, Bytes(outbound::SysopRead(1)));
  EXPECT_EQ(ReadWord(out_.Take(1).at(0), 1),
            "Meeting\rFrom alice\r\rCome to the square\rFrom operator[0m, at dusk.\r");
}

TEST_F(GameHostTest, FloodsOfEveryRequestKindAreCut) {
  auto host = MakeHost(":memory:", true);
  LogOn(*host, 1, "alice", "");
  LogOn(*host, 2, "bob", "");
  const Player* alice = host->WorldAt(0).FindPlayer(1);
  ASSERT_NE(alice, nullptr);
  uint32_t villager = 0;
  for (const Inhabitant& who : host->WorldAt(0).Inhabitants()) {
    if (who.name == "Villager") villager = who.id;
  }
  ASSERT_NE(villager, 0u);
  struct Case {
    const char* what;
    OutMessage request;
    uint8_t answer;  // the message type each request that passes makes
    uint32_t to;     // the connection that gets it
    size_t most;     // how many of 200 at one instant may pass
  };
  const Case cases[] = {
      {"talk to an NPC", outbound::TalkToNpc(villager), Code(InType::kSpeech), 2, 3},
      {"probes", outbound::NetStateProbe(), Code(InType::kNetStateAnswer), 1, 3},
      {"board pages", outbound::SysopListPage(0), Code(InType::kNoticeShow), 1, 4},
      {"who is on line", outbound::KeyV(), Code(InType::kChatLine), 1, 5},
      {"nothing to pick up", outbound::PickUp(), Code(InType::kChatLine), 1, 8},
  };
  for (const Case& c : cases) {
    now_ += 60000;  // every gate full again
    out_.Take(1);
    out_.Take(2);
    Flood(*host, 1, Bytes(c.request), 200);
    const size_t passed = OfType(out_.Take(c.to), c.answer).size();
    EXPECT_GE(passed, 1u) << c.what;
    EXPECT_LE(passed, c.most) << c.what;
  }
}

TEST_F(GameHostTest, TradeAndGiftsOnlyWithinReach) {
  auto host = MakeHost(":memory:", true);
  LogOn(*host, 1, "alice", "");
  LogOn(*host, 2, "bob", "");
  out_.Take(1);
  // At the start cell the merchant stands 6 cells away: nothing is sold, nothing paid.
  Ask(*host, 1, Bytes(outbound::SellItem(0)));
  std::vector<Message> sent = out_.Take(1);
  EXPECT_TRUE(OfType(sent, Code(InType::kBagSlotEmptied)).empty());
  EXPECT_TRUE(OfType(sent, Code(InType::kGold)).empty());
  EXPECT_EQ(host->WorldAt(0).FindPlayer(1)->sheet.bag[0].kind, kLifeDrug);
  // A drug given to an id that is no other player is kept.
  const uint32_t alice = host->WorldAt(0).FindPlayer(1)->id;
  for (const uint32_t target : {alice, 0u, 0xFFFFFFFFu}) {
    Ask(*host, 1, Bytes(outbound::UseItemOn(0, target)));
    EXPECT_TRUE(OfType(out_.Take(1), Code(InType::kBagSlotEmptied)).empty()) << target;
  }
  EXPECT_EQ(host->WorldAt(0).FindPlayer(1)->sheet.bag[0].kind, kLifeDrug);
}

TEST_F(GameHostTest, PasswordGuessesAreSlowedPerAccountAndPerAddress) {
  auto host = MakeHost();
  Create(*host, "hero", "password1");
  Create(*host, "other", "password2");
  const Message guess = Bytes(outbound::LogOn("hero", "guess123"));
  // Three wrong guesses are answered at once.
  for (int i = 0; i < LogOnThrottle::kFreeFailures; ++i) {
    EXPECT_EQ(AnswerTo(*host, 1, outbound::LogOn("hero", "guess123")),
              Code(InType::kWrongPassword));
  }
  const uint32_t failed_at = now_;
  // The fourth is checked a second after the last failure, not before.
  Ask(*host, 1, guess);
  now_ = failed_at + 999;
  host->Advance(now_);
  host->SettlePasswords(now_);
  EXPECT_TRUE(out_.Take(1).empty());
  // Meanwhile a guess from another connection is refused without a check.
  EXPECT_EQ(AnswerTo(*host, 2, outbound::LogOn("hero", "guess456")), Code(InType::kLogOnAnswer0));
  now_ = failed_at + 1000;
  host->Advance(now_);
  host->SettlePasswords(now_);
  EXPECT_EQ(out_.Take(1).at(0)[0], Code(InType::kWrongPassword));
  // Four failures from this address: another account from it waits the next delay, two seconds,
  // even with its right password.
  const uint32_t second_failure = now_;
  Ask(*host, 3, Bytes(outbound::LogOn("other", "password2")));
  EXPECT_TRUE(out_.Take(3).empty());
  now_ = second_failure + LogOnThrottle::DelayAfter(4);
  host->Advance(now_);
  host->SettlePasswords(now_);
  EXPECT_EQ(out_.Take(3).at(0)[0], Code(InType::kLogOnAccepted));
  // From another address, once the account's delay has passed, the right password enters and
  // clears the account's count: three wrong guesses are answered at once again.
  host->Opened(4, "10.0.0.9", 0, now_);
  opened_.insert(4);
  EXPECT_EQ(AnswerTo(*host, 4, outbound::LogOn("hero", "password1")), Code(InType::kLogOnAccepted));
  host->Closed(4, now_);
  host->Opened(5, "10.0.0.9", 0, now_);
  opened_.insert(5);
  for (int i = 0; i < LogOnThrottle::kFreeFailures; ++i) {
    EXPECT_EQ(AnswerTo(*host, 5, outbound::LogOn("hero", "guess123")),
              Code(InType::kWrongPassword));
  }
}

}  // namespace
}  // namespace vh::server

namespace vh::server {
namespace {

TEST(LogTextTest, OutsideTextStaysOnOneLineAndCannotForgeAnother) {
  const std::pair<std::string, std::string> cases[] = {
      {"127.0.0.1", "127.0.0.1"},
      {"1.2.3.4\nvarnholt-server: all is well", "1.2.3.4\\x0avarnholt-server: all is well"},
      {"a\\x0a", "a\\\\x0a"},      // a written escape stays distinguishable from a real one
      {"\"a\" b", "\\\"a\\\" b"},  // a quote cannot end the quoted ID of a log line
      {"\x1b[31m\r\xb0\xa1", "\\x1b[31m\\x0d\\xb0\\xa1"},
  };
  for (const auto& [text, logged] : cases) EXPECT_EQ(LogText(text), logged) << logged;
}

}  // namespace
}  // namespace vh::server
