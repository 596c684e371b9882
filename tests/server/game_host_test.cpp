// The game host without sockets: log-on answers, accounts, several players in one world, chat
// and state kept across a restart. Requests are built with the client's own builders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game_host_fixture.h"
#include "platform/work_file.h"
#include "protocol/outbound.h"
#include "server/accounts/accounts.h"
#include "server/accounts/log_on_throttle.h"
#include "server/game/game_host.h"
#include "server/log/server_log.h"
#include "server/world/world_messages.h"
#include "world_data.h"

namespace vh::server {
namespace {

TEST_F(GameHostTest, EveryLogOnAnswer) {
  auto host = MakeHost();
  Create(*host, "hero", "secret12");
  struct Case {
    const char* what;
    OutMessage request;
    int answer;
  };
  const Case cases[] = {
      {"the ID is taken", outbound::CreateAccount("hero", "other123"), Code(InType::kIdExists)},
      {"wrong password", outbound::LogOn("hero", "secreT12"), Code(InType::kWrongPassword)},
      {"empty password", outbound::LogOn("hero", ""), Code(InType::kWrongPassword)},
      {"no such ID", outbound::LogOn("nobody", "secret12"), Code(InType::kNoSuchId)},
      {"empty ID", outbound::LogOn("", ""), Code(InType::kNoSuchId)},
      // The create rules, checked again: a request no client sends is refused silently.
      {"comma in the ID", outbound::CreateAccount("he,ro", "secret12"),
       Code(InType::kLogOnAnswer0)},
      {"blank in the ID", outbound::CreateAccount("he ro", "secret12"),
       Code(InType::kLogOnAnswer0)},
      {"one-letter ID", outbound::CreateAccount("h", "secret12"), Code(InType::kLogOnAnswer0)},
      {"eleven-letter ID", outbound::CreateAccount("abcdefghijk", "secret12"),
       Code(InType::kLogOnAnswer0)},
      {"comma in the password", outbound::CreateAccount("hero2", "ab,cdefgh"),
       Code(InType::kLogOnAnswer0)},
      // The server asks for 8 bytes where the client lets 4 pass: the password is named.
      {"short password", outbound::CreateAccount("hero2", "abc"), Code(InType::kWrongPassword)},
      {"seven bytes", outbound::CreateAccount("hero2", "abcdefg"), Code(InType::kWrongPassword)},
      {"the shortest that fits", outbound::CreateAccount("h2", "abcdefgh"),
       Code(InType::kIdCreated)},
      {"right password", outbound::LogOn("hero", "secret12"), Code(InType::kLogOnAccepted)},
  };
  uint32_t conn = 1;
  for (const Case& c : cases) EXPECT_EQ(AnswerTo(*host, conn++, c.request), c.answer) << c.what;
  EXPECT_EQ(out_.logged_on, (std::set<uint32_t>{conn - 1}));
  // A second log-on of an account in play, with the right password.
  EXPECT_EQ(AnswerTo(*host, 50, outbound::LogOn("hero", "secret12")), Code(InType::kAlreadyOnLine));
  // An ID field without its terminator: no such ID can exist, and none is created.
  Message unterminated = Bytes(outbound::CreateAccount("xx", "secret12"));
  std::fill(unterminated.begin() + 1, unterminated.begin() + 33, 'a');
  Ask(*host, 51, unterminated);
  EXPECT_EQ(out_.Take(51).at(0)[0], Code(InType::kLogOnAnswer0));
  unterminated[0] = 3;
  Ask(*host, 52, unterminated);
  EXPECT_EQ(out_.Take(52).at(0)[0], Code(InType::kNoSuchId));
  // Another version than the client's is answered 255 and the connection closed.
  Ask(*host, 53, Bytes(outbound::ClientVersion()));
  EXPECT_TRUE(out_.Take(53).empty());
  Ask(*host, 54, Message{2, 9, 0});
  EXPECT_EQ(out_.Take(54), (std::vector<Message>{Message{255, 0, 0}}));
  EXPECT_TRUE(out_.closed.count(54));
  // Before the log-on only the probe is answered; game requests change nothing.
  Ask(*host, 55, Bytes(outbound::Step(2, 33, 33)));
  Ask(*host, 55, Bytes(outbound::NetStateProbe()));
  Ask(*host, 55, Message{});
  EXPECT_EQ(out_.Take(55), (std::vector<Message>{Message{253, 0, 0}}));
}

TEST_F(GameHostTest, AcceptedLogOnEntersTheTown) {
  auto host = MakeHost();
  Create(*host, "hero", "secret12");
  const std::vector<Message> sent = LogOn(*host, 1, "hero", "secret12");
  ASSERT_GE(sent.size(), 5u);
  EXPECT_EQ(sent[0], (Message{4, 0, 0}));
  EXPECT_EQ(OfType(sent, Code(InType::kEnterMap)).size(), 1u);
  EXPECT_EQ(OfType(sent, Code(InType::kSpellSlotFilled)).size(), 4u);
  const std::string secret = "secret12";
  for (const Message& m : sent) {
    EXPECT_EQ(std::search(m.begin(), m.end(), secret.begin(), secret.end()), m.end());
  }
  // Leaving closes the connection; the account is free again.
  Ask(*host, 1, Bytes(outbound::Leave()));
  EXPECT_TRUE(out_.closed.count(1));
  host->Closed(1, now_);
  EXPECT_EQ(AnswerTo(*host, 2, outbound::LogOn("hero", "secret12")), Code(InType::kLogOnAccepted));
}

TEST_F(GameHostTest, PasswordsAreKeptOnlyAsSaltedHashes) {
  const std::string db = WorkFile("game_host_hashes.db");
  std::filesystem::remove(db);
  std::filesystem::remove(db + "-wal");
  {
    auto host = MakeHost(db);
    Create(*host, "alice", "Tr0ub4dor");
    Create(*host, "bob", "Tr0ub4dor");
    Account a, b;
    ASSERT_EQ(host->Database().Find("alice", a), Accounts::Result::kDone);
    ASSERT_EQ(host->Database().Find("bob", b), Accounts::Result::kDone);
    EXPECT_EQ(a.hash.rfind("$argon2id$", 0), 0u) << a.hash;
    EXPECT_NE(a.hash, b.hash);  // salted: one password, two hashes
  }
  std::string bytes;
  for (const std::string& file : {db, db + "-wal"}) {
    std::ifstream in(file, std::ios::binary);
    bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_NE(bytes.find("alice"), std::string::npos);
  EXPECT_EQ(bytes.find("Tr0ub4dor"), std::string::npos);
}

TEST_F(GameHostTest, SqlInAnIdIsPlainText) {
  auto host = MakeHost();
  // Through the wire, within the create rules...
  for (const std::string id : {"x';--", "a\"OR\"1", "%_\\;"}) {
    Create(*host, id, "secret12");
    EXPECT_EQ(AnswerTo(*host, 10, outbound::LogOn(id, "secret12")), Code(InType::kLogOnAccepted))
        << id;
    host->Closed(10, now_);
    opened_.erase(10);
  }
  // ...and straight into the store, longer than any client sends.
  Accounts& db = host->Database();
  const std::string id = "Robert'); DROP TABLE accounts;--";
  ASSERT_EQ(db.Create(id, "h"), Accounts::Result::kDone);
  Account found;
  ASSERT_EQ(db.Find(id, found), Accounts::Result::kDone);
  EXPECT_EQ(found.id, id);
  EXPECT_EQ(db.Find("Robert", found), Accounts::Result::kMissing);
  EXPECT_EQ(db.Find("x';--", found), Accounts::Result::kDone);
  EXPECT_EQ(db.Create(id, "h"), Accounts::Result::kExists);
}

TEST_F(GameHostTest, OpenServerTakesAnyIdAndPassword) {
  auto host = MakeHost(":memory:", true);
  EXPECT_EQ(AnswerTo(*host, 1, outbound::LogOn("anyone", "")), Code(InType::kLogOnAccepted));
  EXPECT_EQ(AnswerTo(*host, 2, outbound::LogOn("anyone", "x")), Code(InType::kAlreadyOnLine));
  EXPECT_EQ(AnswerTo(*host, 3, outbound::LogOn("other", "whatever")), Code(InType::kLogOnAccepted));
}

TEST_F(GameHostTest, PlayersSeeEachOtherStepTurnStrikeAndLeave) {
  auto host = MakeHost(":memory:", true);
  LogOn(*host, 1, "alice", "");
  const std::vector<Message> bob_entry = LogOn(*host, 2, "bob", "");
  const uint32_t alice = PlayerIdOf(*host, 1);
  const uint32_t bob = PlayerIdOf(*host, 2);
  ASSERT_NE(alice, bob);
  // Bob is told of Alice as he enters, Alice of Bob.
  bool bob_sees_alice = false;
  for (const Message& m : OfType(bob_entry, Code(InType::kAddObject))) {
    bob_sees_alice |= ReadU32(m, 1) == alice && ReadWord(m, 33) == "alice";
  }
  EXPECT_TRUE(bob_sees_alice);
  const std::vector<Message> to_alice = out_.Take(1);
  ASSERT_EQ(OfType(to_alice, Code(InType::kAddObject)).size(), 1u);
  EXPECT_EQ(ReadU32(OfType(to_alice, Code(InType::kAddObject))[0], 1), bob);
  const Player a = *host->WorldAt(0).FindPlayer(1);
  // Alice steps (away from Bob, who came in next to her): Bob sees it, Alice is not told
  // (her client has stepped already).
  Ask(*host, 1, Bytes(outbound::Step(4, a.x, a.y)));
  EXPECT_TRUE(out_.Take(1).empty());
  EXPECT_EQ(out_.Take(2),
            (std::vector<Message>{CellAction(Code(InType::kStep), alice, 4, a.x, a.y)}));
  Ask(*host, 1, Bytes(outbound::Turn(6)));
  EXPECT_EQ(out_.Take(2), (std::vector<Message>{DirAction(Code(InType::kTurn), alice, 6)}));
  Ask(*host, 1, Bytes(outbound::Strike(6)));
  EXPECT_EQ(OfType(out_.Take(2), Code(InType::kStrike)),
            (std::vector<Message>{DirAction(Code(InType::kStrike), alice, 6)}));
  // A wrong step is corrected for Alice alone.
  Ask(*host, 1, Bytes(outbound::Step(0, 1, 1)));
  EXPECT_EQ(OfType(out_.Take(1), Code(InType::kPlace)).size(), 1u);
  EXPECT_TRUE(out_.Take(2).empty());
  // A flood of turns reaches Bob only as a burst: twelve, then eight a second.
  now_ += 5000;
  for (int i = 0; i < 40; ++i) Flood(*host, 1, Bytes(outbound::Turn(i % 2 == 0 ? 2 : 6)), 1);
  EXPECT_EQ(OfType(out_.Take(2), Code(InType::kTurn)).size(), 12u);
  now_ += 1000;
  for (int i = 0; i < 40; ++i) Flood(*host, 1, Bytes(outbound::Turn(i % 2 == 0 ? 2 : 6)), 1);
  EXPECT_EQ(OfType(out_.Take(2), Code(InType::kTurn)).size(), 8u);
  // Alice goes: Bob sees her removed.
  host->Closed(1, now_);
  EXPECT_EQ(out_.Take(2), (std::vector<Message>{RemoveObject(alice)}));
}

TEST_F(GameHostTest, ChatNearWhispersAndCommands) {
  auto host = MakeHost(":memory:", true);
  LogOn(*host, 1, "alice", "");
  LogOn(*host, 2, "bob", "");
  LogOn(*host, 3, "carol", "");
  const uint32_t alice = PlayerIdOf(*host, 1);
  for (uint32_t c : {1u, 2u, 3u}) out_.Take(c);
  // Open chat: a speech bubble for everybody near (all three stand by the start).
  Ask(*host, 1, Bytes(outbound::Chat("hello all")));
  for (uint32_t c : {1u, 2u, 3u}) {
    EXPECT_EQ(out_.Take(c), (std::vector<Message>{Speech(alice, "alice: hello all")})) << c;
  }
  // A whisper reaches only its target, as "name=> text"; the sender sees a line without "=>".
  Ask(*host, 1, Bytes(outbound::Chat("/bob meet me at the well")));
  std::vector<Message> to_bob = out_.Take(2);
  ASSERT_EQ(to_bob.size(), 1u);
  EXPECT_EQ(ReadWord(to_bob[0], 5), "alice=> meet me at the well");
  EXPECT_TRUE(out_.Take(3).empty());
  const std::vector<Message> to_alice = out_.Take(1);
  ASSERT_EQ(to_alice.size(), 1u);
  EXPECT_EQ(ReadWord(to_alice[0], 5).find("=>"), std::string::npos);
  // Bob replies the way his chat writes it.
  now_ += 1000;
  Ask(*host, 2, Bytes(outbound::Chat("/alice=> on my way")));
  EXPECT_EQ(ReadWord(out_.Take(1).at(0), 5), "bob=> on my way");
  out_.Take(2);
  // Nobody of that name.
  Ask(*host, 2, Bytes(outbound::Chat("/dave hi")));
  EXPECT_EQ(ReadWord(out_.Take(2).at(0), 5), "dave is not on line.");
  // @WHISPER switches whispers off for carol; @CHATING the others' chat.
  Ask(*host, 3, Bytes(outbound::Chat("@WHISPER")));
  Ask(*host, 3, Bytes(outbound::Chat("@CHATING")));
  EXPECT_EQ(out_.Take(3).size(), 2u);
  Ask(*host, 1, Bytes(outbound::Chat("/carol psst")));
  EXPECT_TRUE(out_.Take(3).empty());
  EXPECT_NE(ReadWord(out_.Take(1).at(0), 5).find("no whispers"), std::string::npos);
  Ask(*host, 1, Bytes(outbound::Chat("anyone?")));
  EXPECT_TRUE(out_.Take(3).empty());
  out_.Take(1);
  out_.Take(2);
  // Every command the client's buttons send is answered with one line; so is key V.
  for (const char* command : {"@RANK", "@SETGUILD", "@SETGUILD Wolves", "@MARKGUILD", "@NOSUCH"}) {
    now_ += 1000;
    Ask(*host, 2, Bytes(outbound::Chat(command)));
    const std::vector<Message> sent = out_.Take(2);
    ASSERT_EQ(sent.size(), 1u) << command;
    EXPECT_EQ(sent[0][0], Code(InType::kChatLine)) << command;
    EXPECT_EQ(ReadWord(sent[0], 5).find("too fast"), std::string::npos) << command;
  }
  // A flood of lines: a burst of five reaches the others, the rest only a warning to the sender.
  now_ += 10000;
  Flood(*host, 2, Bytes(outbound::Chat("spam")), 20);
  EXPECT_EQ(OfType(out_.Take(1), Code(InType::kSpeech)).size(), 5u);
  EXPECT_EQ(out_.Take(2).size(), 5u + 15u);
  Ask(*host, 2, Bytes(outbound::KeyV()));
  EXPECT_EQ(ReadWord(out_.Take(2).at(0), 5), "On line (3): alice bob carol");
}

// An account whose character stands on the cell given when it logs on.
void PlaceCharacter(GameHost& host, const std::string& id, uint16_t x, uint16_t y) {
  host.Database().Create(id, "");
  CharacterState state;
  state.placed = true;
  state.x = x;
  state.y = y;
  state.dir = 2;
  state.has_sheet = true;
  state.sheet = NewSheet();
  ASSERT_EQ(host.Database().SaveCharacters({{id, state}}), Accounts::Result::kDone);
}

TEST_F(GameHostTest, RankTellsTheCharactersOwnLevel) {
  auto host = MakeHost(":memory:", true);
  host->Database().Create("veteran", "");
  CharacterState state;
  state.placed = true;
  state.x = 33;
  state.y = 33;
  state.has_sheet = true;
  state.sheet = NewSheet();
  state.sheet.level = 4;
  ASSERT_EQ(host->Database().SaveCharacters({{"veteran", state}}), Accounts::Result::kDone);
  LogOn(*host, 1, "veteran", "");
  now_ += 1000;
  LogOn(*host, 2, "newcomer", "");
  out_.Take(1);
  out_.Take(2);
  for (const auto& [conn, line] : {std::pair{1u, "Level 4. On line longest: place 1 of 2."},
                                   {2u, "Level 1. On line longest: place 2 of 2."}}) {
    now_ += 1000;
    Ask(*host, conn, Bytes(outbound::Chat("@RANK")));
    const std::vector<Message> sent = out_.Take(conn);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(ReadWord(sent[0], 5), line);
  }
}

TEST_F(GameHostTest, AMonsterStruckUntilItDiesDropsAnItemTheOtherSees) {
  auto host = MakeHost(":memory:", true);
  PlaceCharacter(*host, "alice", 39, 38);  // next to the slime at 40,38
  LogOn(*host, 1, "alice", "");
  LogOn(*host, 2, "bob", "");
  ASSERT_EQ(host->WorldAt(0).FindPlayer(1)->x, 39);
  uint32_t slime = 0;
  for (const Inhabitant& who : host->WorldAt(0).Inhabitants()) {
    if (who.name == "Slime") slime = who.id;
  }
  out_.Take(1);
  out_.Take(2);
  std::vector<Message> to_alice, to_bob;
  for (int blow = 0; blow < 40; ++blow) {
    now_ += 500;
    host->Advance(now_);
    Ask(*host, 1, Bytes(outbound::Strike(2)));
    for (Message& m : out_.Take(1)) to_alice.push_back(std::move(m));
    for (Message& m : out_.Take(2)) to_bob.push_back(std::move(m));
    if (!OfType(to_bob, Code(InType::kRemoveObject)).empty()) break;
  }
  // Bob saw it go, and what it dropped on its cell.
  ASSERT_EQ(OfType(to_bob, Code(InType::kRemoveObject)),
            (std::vector<Message>{RemoveObject(slime)}));
  const std::vector<Message> added = OfType(to_bob, Code(InType::kAddObject));
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(ReadU8(added[0], 11), kKindItem);
  EXPECT_EQ(ReadU16(added[0], 7), 40);
  EXPECT_EQ(ReadU16(added[0], 9), 38);
  // It fought back, and Alice gained experience and gold.
  EXPECT_FALSE(OfType(to_alice, Code(InType::kLife)).empty());
  EXPECT_EQ(OfType(to_alice, Code(InType::kExperience)).at(0), Figure32(InType::kExperience, 12));
  EXPECT_EQ(OfType(to_alice, Code(InType::kGold)).at(0), Figure32(InType::kGold, 54));
  // Alice steps onto the cell and picks it up: into her bag, gone from Bob's view.
  Ask(*host, 1, Bytes(outbound::Step(2, 39, 38)));
  out_.Take(2);
  Ask(*host, 1, Bytes(outbound::PickUp()));
  EXPECT_EQ(OfType(out_.Take(1), Code(InType::kBagSlotFilled)).size(), 1u);
  EXPECT_EQ(OfType(out_.Take(2), Code(InType::kRemoveObject)),
            (std::vector<Message>{RemoveObject(ReadU32(added[0], 1))}));
  // The slime lives again later.
  now_ += 31000;
  host->Advance(now_);
  EXPECT_EQ(OfType(out_.Take(2), Code(InType::kAddMonster)).size(), 1u);
}

TEST_F(GameHostTest, BagEquipmentAndStorage) {
  auto host = MakeHost(":memory:", true);
  LogOn(*host, 1, "alice", "");  // at 33,33, far from the merchant
  auto answer = [&](const OutMessage& request) {
    Ask(*host, 1, Bytes(request));
    return out_.Take(1);
  };
  const Sheet& sheet = host->WorldAt(0).FindPlayer(1)->sheet;
  // Slot 0 holds a life drug (use kind 1): used, it is gone and life is full.
  std::vector<Message> sent = answer(outbound::UseItemKind1(0));
  EXPECT_EQ(OfType(sent, Code(InType::kBagSlotEmptied)),
            (std::vector<Message>{Emptied(InType::kBagSlotEmptied, 0)}));
  EXPECT_EQ(sheet.life, sheet.MaxLife());
  // The wrong request for a kind does nothing.
  EXPECT_TRUE(answer(outbound::UseItemKind3(1)).empty());
  // Selling far from the merchant is refused with a line.
  sent = answer(outbound::SellItem(1));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], Code(InType::kChatLine));
  EXPECT_EQ(sheet.bag[1].kind, kLifeDrug);
  // Entrust and find back.
  sent = answer(outbound::EntrustItem(1));
  EXPECT_EQ(OfType(sent, Code(InType::kStorageSlotFilled)).size(), 1u);
  EXPECT_TRUE(sheet.bag[1].Empty());
  sent = answer(outbound::TakeBackStored(0));
  EXPECT_EQ(OfType(sent, Code(InType::kStorageSlotEmptied)).size(), 1u);
  EXPECT_EQ(sheet.bag[0].kind, kLifeDrug);  // the first free slot
  // Taking the sword off and wearing it again (use kind 5: request 34).
  sent = answer(outbound::TakeOff(kEquipmentWeapon));
  EXPECT_EQ(OfType(sent, Code(InType::kEquipmentEmptied)).size(), 1u);
  // Everybody sees the character without its sword now (part 4 of the body).
  ASSERT_EQ(OfType(sent, Code(InType::kAppearanceChange)).size(), 1u);
  EXPECT_EQ(ReadU8(OfType(sent, Code(InType::kAppearanceChange))[0], 5 + 4), 0);
  const int sword = [&] {
    for (int i = 0; i < kBagSlots; ++i) {
      if (sheet.bag[static_cast<size_t>(i)].kind == kShortSword) return i;
    }
    return -1;
  }();
  ASSERT_GE(sword, 0);
  sent = answer(outbound::UseItemKind3(static_cast<uint16_t>(sword)));
  EXPECT_EQ(OfType(sent, Code(InType::kEquipmentFilled)).size(), 1u);
  ASSERT_EQ(OfType(sent, Code(InType::kAppearanceChange)).size(), 1u);
  EXPECT_EQ(ReadU8(OfType(sent, Code(InType::kAppearanceChange))[0], 5 + 4), 1);
  EXPECT_EQ(sheet.equipment[kEquipmentWeapon].kind, kShortSword);
  // Identifying costs gold; out-of-range slots do nothing.
  answer(outbound::IdentifyItem(3));
  EXPECT_EQ(sheet.gold, 50);  // a new character's apple is known already
  EXPECT_TRUE(answer(outbound::DropItem(99)).empty());
  EXPECT_TRUE(answer(outbound::MoveItem(0, 99)).empty());
  // Dropping puts it on the ground; moving swaps slots.
  sent = answer(outbound::MoveItem(0, 7));
  EXPECT_EQ(OfType(sent, Code(InType::kBagSlotFilled)).size(), 1u);
  EXPECT_EQ(sheet.bag[7].kind, kLifeDrug);
  answer(outbound::DropItem(7));
  EXPECT_TRUE(sheet.bag[7].Empty());
  ASSERT_EQ(host->WorldAt(0).Ground().size(), 1u);
  // Next to the merchant, selling brings half the price.
  host->Closed(1, now_);
  PlaceCharacter(*host, "trader", 36, 28);
  LogOn(*host, 2, "trader", "");
  Ask(*host, 2, Bytes(outbound::SellItem(0)));
  EXPECT_EQ(OfType(out_.Take(2), Code(InType::kGold)),
            (std::vector<Message>{Figure32(InType::kGold, 60)}));
}

TEST_F(GameHostTest, ServerChangeToTheSecondWorldAndBack) {
  options_.hosts = {"127.0.0.1", "127.0.0.2"};
  auto host = MakeHost(":memory:", true);
  ASSERT_EQ(host->WorldCount(), 2u);
  LogOn(*host, 1, "alice", "");
  Ask(*host, 1, Bytes(outbound::Chat("@MOVE")));
  std::vector<Message> sent = out_.Take(1);
  ASSERT_EQ(OfType(sent, Code(InType::kServerChange)).size(), 1u);
  EXPECT_EQ(ReadWord(OfType(sent, Code(InType::kServerChange))[0], 1), "127.0.0.2");
  EXPECT_TRUE(out_.closed.count(1));
  // The client reconnects to the second address and logs on silently, before the first
  // connection has even closed: the account is free already.
  Ask(*host, 2, Bytes(outbound::LogOn("alice", "")), 1);
  sent = out_.Take(2);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0][0], Code(InType::kLogOnAccepted));
  EXPECT_EQ(ReadWord(OfType(sent, Code(InType::kLibraryChange)).at(0), 1), "qdtil2.til,qdobj2.obj");
  const Message enter = OfType(sent, Code(InType::kEnterMap)).at(0);
  EXPECT_EQ(ReadWord(enter, 39), "Field.map,Winter field");
  EXPECT_EQ(ReadU16(enter, 12), FieldWorld().start_x);
  host->Closed(1, now_);
  // The field's portal leads back to the town.
  const Player p = *host->WorldAt(1).FindPlayer(2);
  ASSERT_EQ(p.y, FieldWorld().portal_y + 1);
  Ask(*host, 2, Bytes(outbound::Step(7, p.x, p.y)), 1);  // north-west, onto the portal
  sent = OfType(out_.Take(2), Code(InType::kServerChange));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(ReadWord(sent[0], 1), "127.0.0.1");
}

TEST_F(GameHostTest, WithOneAddressThereIsNoServerChange) {
  auto host = MakeHost(":memory:", true);
  LogOn(*host, 1, "alice", "");
  Ask(*host, 1, Bytes(outbound::Chat("@MOVE")));
  const std::vector<Message> sent = out_.Take(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], Code(InType::kChatLine));
  EXPECT_FALSE(out_.closed.count(1));
}

TEST_F(GameHostTest, EveryRequestIsAnsweredOrKnowinglyNot) {
  auto host = MakeHost(":memory:", true);
  const std::vector<Message> entry = LogOn(*host, 1, "alice", "");
  // After the entry the server asks which address the client came to.
  EXPECT_EQ(entry.back(), (Message{252, 0, 0}));
  struct Case {
    const char* what;
    Message request;
    std::vector<uint8_t> answer_types;  // empty: no answer, on purpose
  };
  const Case cases[] = {
      {"key V", Bytes(outbound::KeyV()), {13}},
      {"key C", Bytes(outbound::Command(OutType::kKeyC)), {13}},
      {"key Q", Bytes(outbound::Command(OutType::kKeyQ)), {13}},
      {"key W", Bytes(outbound::Command(OutType::kKeyW)), {13}},
      {"key E", Bytes(outbound::Command(OutType::kKeyE)), {13}},
      {"sound on: the place's music", Bytes(outbound::Command(OutType::kSoundOn)), {56}},
      {"a drug on nobody", Bytes(outbound::UseItemOn(0, 12345)), {13}},
      {"spells swapped", Bytes(outbound::MoveSpell(0, 5)), {26, 25}},
      {"a spell deleted", Bytes(outbound::DeleteSpell(1)), {26, 13}},
      {"a deleted spell again", Bytes(outbound::DeleteSpell(1)), {}},
      {"the button panel shown", Bytes(outbound::Command(OutType::kButtonPanelShown)), {}},
      {"the button panel hidden", Bytes(outbound::Command(OutType::kButtonPanelHidden)), {}},
      {"sound off", Bytes(outbound::Command(OutType::kSoundOff)), {}},
      {"the machine number", Message{255, 1, 2, 3, 4}, {}},
      {"the address answer", Message{254, 9, 0, '1', '2', '7', '.', '0', '.', '0', '.', '1'}, {}},
      {"identify the weapon worn", Bytes(outbound::IdentifyEquipped(kEquipmentWeapon)), {13}},
  };
  for (const Case& c : cases) {
    Ask(*host, 1, c.request);
    std::vector<uint8_t> types;
    for (const Message& m : out_.Take(1)) types.push_back(m[0]);
    EXPECT_EQ(types, c.answer_types) << c.what;
  }
  // The book moved: slot 5 holds the first spell now, slot 0 the one from slot 5 (none).
  const Sheet& sheet = host->WorldAt(0).FindPlayer(1)->sheet;
  EXPECT_EQ(sheet.spells[5], 1);
  EXPECT_EQ(sheet.spells[0], 0);
  EXPECT_EQ(sheet.spells[1], 0);
  // Casting from an empty slot does nothing.
  Ask(*host, 1, Bytes(outbound::CastUntargeted(0)));
  EXPECT_TRUE(out_.Take(1).empty());
}

TEST_F(GameHostTest, CharactersSurviveARestart) {
  const std::string db = WorkFile("game_host_restart.db");
  std::filesystem::remove(db);
  std::filesystem::remove(db + "-wal");
  uint16_t x = 0, y = 0;
  {
    auto host = MakeHost(db);
    Create(*host, "hero", "secret12");
    LogOn(*host, 1, "hero", "secret12");
    for (uint16_t dir : {2, 2, 4}) {
      const Player p = *host->WorldAt(0).FindPlayer(1);
      Ask(*host, 1, Bytes(outbound::Step(dir, p.x, p.y)));
    }
    const Player p = *host->WorldAt(0).FindPlayer(1);
    x = p.x;
    y = p.y;
    EXPECT_EQ(x, 35);
    EXPECT_EQ(y, 34);
    // The server stops with the player still in: it stores the character first.
    host->Stopping(now_);
  }
  auto host = MakeHost(db);
  opened_.clear();
  const std::vector<Message> enter =
      OfType(LogOn(*host, 1, "hero", "secret12"), Code(InType::kEnterMap));
  ASSERT_EQ(enter.size(), 1u);
  EXPECT_EQ(ReadU16(enter[0], 12), x);
  EXPECT_EQ(ReadU16(enter[0], 14), y);
  EXPECT_EQ(ReadU16(enter[0], 10), 4);
}

TEST_F(GameHostTest, OperatorsNamedInTheConfigurationPostNoticesWhileNamed) {
  options_.operators = {"bob"};
  auto host = MakeHost(":memory:", true);
  LogOn(*host, 1, "bob", "");
  Ask(*host, 1, Bytes(outbound::NoticePost("Welcome", "Meet at the well at dusk.\r")));
  EXPECT_EQ(ReadWord(out_.Take(1).at(0), 5), "Your message is number 1.");
  // A configuration read again without him: from his next log-on he is a player.
  host->Closed(1, now_);
  options_.operators.clear();
  LogOn(*host, 2, "bob", "");
  Ask(*host, 2, Bytes(outbound::NoticePost("Again", "Meet at the well at dawn.\r")));
  EXPECT_NE(ReadWord(out_.Take(2).at(0), 5).find("operators"), std::string::npos);
}

// The log lines of the game host, caught while the test runs.
struct CaughtLog {
  CaughtLog() {
    SetLogSink([](std::string_view line,
                  void* to) { static_cast<std::vector<std::string>*>(to)->emplace_back(line); },
               &lines);
  }
  ~CaughtLog() { SetLogSink(nullptr, nullptr); }
  std::vector<std::string> lines;
};

TEST_F(GameHostTest, SlowedGuessesAreLoggedWithTheirLevelAndAddress) {
  auto host = MakeHost();
  Create(*host, "hero", "password1");
  CaughtLog log;
  for (int i = 0; i < LogOnThrottle::kFreeFailures; ++i) {
    EXPECT_EQ(AnswerTo(*host, 1, outbound::LogOn("hero", "guess123")),
              Code(InType::kWrongPassword));
  }
  // The fourth waits for its delay; another meanwhile is refused.
  Ask(*host, 1, Bytes(outbound::LogOn("hero", "guess123")));
  EXPECT_EQ(AnswerTo(*host, 2, outbound::LogOn("hero", "guess456")), Code(InType::kLogOnAnswer0));
  const std::string wrong = "<5>127.0.0.1: wrong password for \"hero\"";
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           wrong, wrong, wrong,
                           "<4>127.0.0.1: 3 failed log-ons for \"hero\" or from this address; "
                           "the next is checked after 1000 ms",
                           "<5>127.0.0.1: log-on for \"hero\" refused: one waits already"}));
}

}  // namespace
}  // namespace vh::server
