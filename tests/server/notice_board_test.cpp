// The notice boards through the game host: who may post, the post rules checked again, pages
// of entries and the entries' texts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game_host_fixture.h"
#include "server/accounts/accounts.h"

namespace vh::server {
namespace {

TEST_F(GameHostTest, NoticeBoards) {
  auto host = MakeHost(":memory:", true);
  LogOn(*host, 1, "alice", "");
  const std::string text = "Meet at the well at dusk.\r";
  // The notice board takes posts from operators only; the Sysop board from everybody.
  Ask(*host, 1, Bytes(outbound::NoticePost("Hello", text)));
  EXPECT_NE(ReadWord(out_.Take(1).at(0), 5).find("operators"), std::string::npos);
  Ask(*host, 1, Bytes(outbound::SysopListPage(0)));
  EXPECT_EQ(out_.Take(1), (std::vector<Message>{Message{43, 0, 0}}));  // empty: shown anyway
  // The post rules, in bytes, checked again.
  for (const auto& [title, body] :
       std::vector<std::pair<std::string, std::string>>{{"", text},
                                                        {std::string(21, 't'), text},
                                                        {"Short", std::string(19, 'x')},
                                                        {"Long", std::string(1025, 'x')}}) {
    Ask(*host, 1, Bytes(outbound::SysopPost(title, body)));
    EXPECT_NE(ReadWord(out_.Take(1).at(0), 5).find("rules"), std::string::npos) << title;
  }
  Ask(*host, 1, Bytes(outbound::SysopPost(std::string(20, 't'), std::string(20, 'x'))));
  EXPECT_EQ(ReadWord(out_.Take(1).at(0), 5), "Your message is number 1.");
  // One post every ten seconds.
  Ask(*host, 1, Bytes(outbound::SysopPost("Again", text)));
  EXPECT_NE(ReadWord(out_.Take(1).at(0), 5).find("ten seconds"), std::string::npos);
  for (int i = 2; i <= 10; ++i) {
    now_ += 10000;
    Ask(*host, 1, Bytes(outbound::SysopPost("Entry " + std::to_string(i), text)));
    out_.Take(1);
  }
  // Pages of eight, newest first; "before 3" gives 2 and 1.
  Ask(*host, 1, Bytes(outbound::SysopListPage(0)));
  std::vector<Message> page = out_.Take(1);
  ASSERT_EQ(page.size(), 8u);
  EXPECT_EQ(ReadU16(page[0], 1), 10);
  EXPECT_EQ(ReadField(page[0], 3, 32), "Entry 10");
  EXPECT_EQ(ReadU16(page[7], 1), 3);
  Ask(*host, 1, Bytes(outbound::SysopListPage(3)));
  page = out_.Take(1);
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(ReadU16(page[1], 1), 1);
  Ask(*host, 1, Bytes(outbound::SysopRead(2)));
  EXPECT_EQ(ReadWord(out_.Take(1).at(0), 1), "Entry 2\rFrom alice\r\r" + text);
  Ask(*host, 1, Bytes(outbound::SysopRead(99)));
  EXPECT_EQ(ReadWord(out_.Take(1).at(0), 1), "There is no such entry.");
  // An operator posts a notice; the two boards keep their own numbers.
  host->Closed(1, now_);
  ASSERT_EQ(host->Database().SetOperator("alice", true), Accounts::Result::kDone);
  opened_.clear();
  LogOn(*host, 2, "alice", "");
  Ask(*host, 2, Bytes(outbound::NoticePost("Welcome", text)));
  EXPECT_EQ(ReadWord(out_.Take(2).at(0), 5), "Your message is number 1.");
  Ask(*host, 2, Bytes(outbound::NoticeListPage(0)));
  EXPECT_EQ(out_.Take(2).size(), 1u);
}

}  // namespace
}  // namespace vh::server
