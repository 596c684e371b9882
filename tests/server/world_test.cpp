#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "world_fixture.h"

namespace vh::server {
namespace {

TEST_F(WorldTest, EnteringPutsThePlayerInTheTown) {
  SoloWorld world(*map_, 1);
  const std::vector<Message> sent = Enter(world);
  ASSERT_GE(sent.size(), 4u);
  EXPECT_EQ(sent[0], (Message{51, 50, 0}));
  const std::vector<Message> enter = OfType(sent, Code(InType::kEnterMap));
  ASSERT_EQ(enter.size(), 1u);
  const Message& m = enter[0];
  // Offsets in this message: the player's id at 2, the cell at 12 and 14, the appearance from 16
  // and the text at 39.
  EXPECT_EQ(ReadU32(m, 2), World::kFirstPlayerId);
  EXPECT_EQ(ReadU16(m, 12), 33);
  EXPECT_EQ(ReadU16(m, 14), 33);
  EXPECT_EQ(ReadU8(m, 16), kKindCharacter);
  EXPECT_EQ(ReadWord(m, 39), "Town.map,Varnholt");
  EXPECT_TRUE(Contains(OfType(sent, Code(InType::kChatLine)).at(0), "hero"));
  EXPECT_EQ(OfType(sent, Code(InType::kSpellSlotFilled)).size(), 4u);
}

TEST_F(WorldTest, EveryoneIsIntroducedWithSpritesTheDataSetHas) {
  SoloWorld world(*map_, 1);
  const std::vector<Message> sent = Enter(world);
  const DataFolder folder(*data_dir_);
  auto sprite_exists = [&](const Appearance& look) {
    std::string name = "sprite\\";
    const char* prefix = look[0] == 1 ? "m" : look[0] == 4 ? "e" : look[0] == 10 ? "n" : "o";
    if (look[0] == 0) {
      for (int i = 1; i <= 8; ++i) name += std::to_string(look[static_cast<size_t>(i)]);
    } else {
      char digits[4];
      std::snprintf(digits, sizeof digits, "%03d", look[9]);
      name += std::string(prefix) + digits;
    }
    return folder.Exists(name + ".atz");
  };
  auto look_at = [](const Message& m, size_t offset) {
    Appearance look{};
    for (size_t i = 0; i < look.size(); ++i) look[i] = ReadU8(m, offset + i);
    return look;
  };
  EXPECT_TRUE(sprite_exists(look_at(OfType(sent, Code(InType::kEnterMap)).at(0), 16)));
  std::map<uint8_t, int> kinds;
  std::set<std::string> names;
  for (const Message& m : OfType(sent, Code(InType::kAddObject))) {
    const Appearance look = look_at(m, 11);
    ++kinds[look[0]];
    if (look[0] == kKindItem) {
      EXPECT_LT(ReadU16(m, 20), 30) << "item image";
    } else {
      EXPECT_TRUE(sprite_exists(look)) << ReadWord(m, 33);
    }
    if (look[0] != kKindStandingSpell) names.insert(ReadWord(m, 33));
    EXPECT_TRUE(map_->IsWalkable(ReadU16(m, 7), ReadU16(m, 9))) << ReadWord(m, 33);
  }
  EXPECT_GE(kinds[kKindCharacter], 2);
  EXPECT_GE(kinds[kKindFighter], 1);
  EXPECT_GE(kinds[kKindItem], 2);
  EXPECT_EQ(kinds[kKindStandingSpell], 1);
  EXPECT_TRUE(names.count("Aldren : a traveller"));
  EXPECT_TRUE(names.count("Red potion : heals"));
  for (uint8_t type : {Code(InType::kAddNpc), Code(InType::kAddMonster)}) {
    const std::vector<Message> creatures = OfType(sent, type);
    ASSERT_GE(creatures.size(), 2u);
    for (const Message& m : creatures) {
      EXPECT_TRUE(sprite_exists(look_at(m, 11))) << ReadWord(m, 46);
      EXPECT_GT(ReadU16(m, 24), 0) << "frame delay";
      // Every range of the table lies inside the 128 images of a body library.
      for (size_t n = 0; n < 10; ++n) {
        EXPECT_LE(ReadU8(m, 26 + 2 * n) + ReadU8(m, 27 + 2 * n), 128);
        EXPECT_GT(ReadU8(m, 27 + 2 * n), 0);
      }
      EXPECT_FALSE(ReadWord(m, 46).empty());
    }
  }
}

TEST_F(WorldTest, WalkersOnlyStepOntoFreeWalkableCellsAndTheWorldLives) {
  // Half a minute of world time for each of several seeds, so that walkers meet walls, water
  // and each other.
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    now_ = 0;
    SoloWorld world(*map_, seed);
    std::map<uint32_t, std::pair<int, int>> at;  // every creature that stands in the way
    for (const Message& m : Enter(world)) {
      // Objects of a kind up to kKindFighter block a cell as creatures do. Items and the standing
      // spell do not, so they stay out of the table.
      if (m[0] == Code(InType::kAddNpc) || m[0] == Code(InType::kAddMonster) ||
          (m[0] == Code(InType::kAddObject) && ReadU8(m, 11) <= kKindFighter)) {
        at[ReadU32(m, 1)] = {ReadU16(m, 7), ReadU16(m, 9)};
      }
    }
    // The player does not move in this test, so the start cell stays taken for the whole run.
    at[World::kFirstPlayerId] = {33, 33};
    const std::vector<Message> sent = Run(world, 30000);
    int steps = 0;
    for (const Message& m : sent) {
      if (m[0] != Code(InType::kStep)) continue;
      ++steps;
      const uint32_t id = ReadU32(m, 1);
      const uint16_t dir = ReadU16(m, 5);
      ASSERT_TRUE(at.count(id)) << id;
      ASSERT_LT(dir, 8);
      // The step starts where the last one ended and lands on a free, walkable cell.
      ASSERT_EQ(at[id], (std::pair<int, int>{ReadU16(m, 7), ReadU16(m, 9)}));
      const std::pair<int, int> to = {at[id].first + kStepX[dir], at[id].second + kStepY[dir]};
      ASSERT_TRUE(map_->IsWalkable(to.first, to.second)) << to.first << "," << to.second;
      // The table is updated in the order the steps were sent, so it shows the cells as they were
      // at this step. The walker's own entry is passed over, and a cell that another creature has
      // just left is free again.
      for (const auto& [other, cell] : at) ASSERT_TRUE(other == id || cell != to);
      at[id] = to;
    }
    EXPECT_GE(steps, 40);
    EXPECT_GE(OfType(sent, Code(InType::kSpeech)).size(), 3u);
    EXPECT_GE(OfType(sent, Code(InType::kChatLine)).size(), 1u);
    EXPECT_GE(OfType(sent, Code(InType::kMovingSpell)).size(), 2u);
    EXPECT_GE(OfType(sent, Code(InType::kAnimation)).size(), 4u);
    EXPECT_GE(OfType(sent, Code(InType::kTurn)).size(), 1u);
    // The timers say when they are due: never a wait past the next event.
    EXPECT_GE(world.MillisToNext(now_), 0);
    EXPECT_LE(world.MillisToNext(now_), 20000);
  }
}

TEST_F(WorldTest, TheSameSeedReplaysTheSameWorld) {
  std::vector<std::vector<Message>> runs;
  // Seed 5 runs twice and must give the same bytes in the same order, while seed 6 must differ,
  // which shows that the seed is used at all. The clock goes back to 0 so that the runs see the
  // same times.
  for (uint32_t seed : {5u, 5u, 6u}) {
    now_ = 0;
    SoloWorld world(*map_, seed);
    std::vector<Message> all = Enter(world);
    for (Message& m : Run(world, 15000)) all.push_back(std::move(m));
    runs.push_back(std::move(all));
  }
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_NE(runs[0], runs[2]);
}

TEST_F(WorldTest, PlayerStepsAreConfirmedBySilenceAndWrongOnesAreUndone) {
  SoloWorld world(*map_, 1);
  Enter(world);
  // A step that fits: nothing comes back, the server follows.
  world.Receive(Request(21, {2, 33, 33}), now_);
  EXPECT_TRUE(world.TakeOutbox().empty());
  EXPECT_EQ(world.Player().x, 34);
  world.Receive(Request(20, {6}), now_);
  EXPECT_TRUE(world.TakeOutbox().empty());
  EXPECT_EQ(world.Player().dir, 6);
  struct Case {
    const char* what;
    Message step;
  };
  const Case cases[] = {
      {"from another cell", Request(21, {2, 40, 40})},
      {"no direction", Request(21, {8, 34, 33})},
  };
  for (const Case& c : cases) {
    world.Receive(c.step, now_);
    const std::vector<Message> sent = world.TakeOutbox();
    ASSERT_EQ(sent.size(), 1u) << c.what;
    EXPECT_EQ(sent[0], CellAction(Code(InType::kPlace), World::kFirstPlayerId, 6, 34, 33))
        << c.what;
  }
  Walk(world, {2, 2});  // to 36,33, next to the guard at 37,33: a step into it is undone
  world.Receive(Request(21, {2, 36, 33}), now_);
  EXPECT_EQ(
      world.TakeOutbox(),
      (std::vector<Message>{CellAction(Code(InType::kPlace), World::kFirstPlayerId, 2, 36, 33)}));
  EXPECT_EQ(world.Player().x, 36);
  // Walking north along column 33 ends at the rocks in row 13.
  SoloWorld edge(*map_, 1);
  Enter(edge);
  int blocked = 0;
  for (int i = 0; i < 40 && blocked == 0; ++i) {
    now_ += kStepIntervalMs;
    const Player p = edge.Player();
    edge.Receive(Request(21, {0, p.x, p.y}), now_);
    const std::vector<Message> sent = OfType(edge.TakeOutbox(), Code(InType::kPlace));
    if (!sent.empty()) {
      blocked = 1;
      EXPECT_FALSE(map_->IsWalkable(p.x, p.y - 1));
      EXPECT_EQ(sent[0], CellAction(Code(InType::kPlace), World::kFirstPlayerId, 0, p.x, p.y));
    }
  }
  EXPECT_EQ(blocked, 1);
}

TEST_F(WorldTest, PickingUpRemovesTheItemUntilItLiesThereAgain) {
  SoloWorld world(*map_, 1);
  Enter(world);
  // The reference points into the world's own list and the id is read through it again after the
  // pickup, so the entry must stay there while the potion is off the ground.
  const Inhabitant& potion = Named(world, "Red potion");  // at 34,35
  Walk(world, {3, 4});
  world.Receive(Request(31, {0}), now_);
  std::vector<Message> sent = world.TakeOutbox();
  EXPECT_EQ(OfType(sent, Code(InType::kRemoveObject)),
            (std::vector<Message>{RemoveObject(potion.id)}));
  EXPECT_TRUE(Contains(OfType(sent, Code(InType::kChatLine)).at(0), "Red potion"));
  // It is in the bag now, in the first free slot after the five a new character carries.
  const std::vector<Message> slots = OfType(sent, Code(InType::kBagSlotFilled));
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_EQ(ReadU8(slots[0], 1), 5);
  EXPECT_EQ(ReadWord(slots[0], 5).rfind("LIFE DRUG,", 0), 0u);
  world.Receive(Request(31, {0}), now_);
  sent = world.TakeOutbox();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(Contains(sent[0], "nothing"));
  int back = 0;
  // The run must be long enough for the potion to come back, and message 29 with its id may come
  // just once in that time.
  for (const Message& m : Run(world, 31000)) back += m[0] == 29 && ReadU32(m, 1) == potion.id;
  EXPECT_EQ(back, 1);
}

TEST_F(WorldTest, StrikesFlashCharactersAndStirMonsters) {
  SoloWorld world(*map_, 1);
  Enter(world);
  const uint32_t guard = Named(world, "Guard").id;  // at 37,33
  Walk(world, {2, 2, 2});
  world.Receive(Request(23, {2}), now_);
  std::vector<Message> sent = world.TakeOutbox();
  EXPECT_EQ(OfType(sent, Code(InType::kHitFlash)),
            (std::vector<Message>{ByteAction(Code(InType::kHitFlash), guard, 100)}));
  EXPECT_EQ(OfType(sent, Code(InType::kOneShotEffect)).size(), 1u);
  EXPECT_EQ(OfType(sent, Code(InType::kTurn)),
            (std::vector<Message>{DirAction(Code(InType::kTurn), guard, 6)}));  // faces the player
  // It strikes back, and the player flashes.
  sent = Run(world, 1000);
  EXPECT_EQ(OfType(sent, Code(InType::kStrike)).at(0), DirAction(Code(InType::kStrike), guard, 6));
  EXPECT_EQ(OfType(sent, Code(InType::kHitFlash)).at(0),
            ByteAction(Code(InType::kHitFlash), World::kFirstPlayerId, 100));
  // A blow into the air only swishes.
  world.Receive(Request(23, {0}), now_);
  // Direction 0 points away from the guard, so a flash, a turn or an effect here would mean that
  // the blow hit somebody.
  for (const Message& m : world.TakeOutbox()) EXPECT_EQ(m[0], Code(InType::kSoundNumber));
}

TEST_F(WorldTest, StruckMonstersRearUpAndNpcsAnswer) {
  SoloWorld world(*map_, 1);
  Enter(world);
  const uint32_t merchant = Named(world, "Merchant").id;  // at 36,27, the player at 33,33
  Walk(world, {0, 0, 1, 1, 1});                           // to 36,28
  world.Receive(Request(23, {0}), now_);
  std::vector<Message> sent = OfType(world.TakeOutbox(), Code(InType::kSpeech));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(ReadU32(sent[0], 1), merchant);
  // Talking: the NPC's next line, and the menu of his wares.
  Message talk = {69};
  for (int i = 0; i < 4; ++i) talk.push_back(static_cast<uint8_t>(merchant >> (8 * i)));
  world.Receive(talk, now_);
  const std::vector<Message> answer = world.TakeOutbox();
  sent = OfType(answer, Code(InType::kSpeech));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(ReadU32(sent[0], 1), merchant);
  EXPECT_TRUE(Contains(sent[0], "Merchant: "));
  const std::vector<Message> menus = OfType(answer, Code(InType::kOverlayMenu));
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(ReadU32(menus[0], 1), merchant);
  EXPECT_EQ(ReadU8(menus[0], 5), 8);    // eight wares
  EXPECT_EQ(ReadU16(menus[0], 12), 1);  // the first: the life drug's picture
  EXPECT_EQ(ReadField(menus[0], 44, 32), "Merchant's wares");
  // Choosing the first buys it: 20 of the 50 gold, into the bag.
  Message choice = {43};
  for (int i = 0; i < 4; ++i) choice.push_back(static_cast<uint8_t>(merchant >> (8 * i)));
  choice.insert(choice.end(), {0, 0, 0, 0});
  world.Receive(choice, now_);
  sent = world.TakeOutbox();
  EXPECT_EQ(OfType(sent, Code(InType::kGold)), (std::vector<Message>{Figure32(InType::kGold, 30)}));
  EXPECT_EQ(OfType(sent, Code(InType::kBagSlotFilled)).size(), 1u);
  // The menu was answered: the same choice again buys nothing; nor does a menu never shown.
  world.Receive(choice, now_);
  EXPECT_TRUE(world.TakeOutbox().empty());
  // Flipping the lowest bit of the id's first byte names somebody else, who has shown no menu.
  choice[1] ^= 1;
  world.Receive(choice, now_);
  EXPECT_TRUE(world.TakeOutbox().empty());
  // A monster takes a lightning spell by rearing up (animation 2), then idles again (0).
  const uint32_t ghost = Named(world, "Ghost").id;
  world.Receive(WithId(61, 3, ghost, 38, 23), now_);
  sent = Run(world, 2000);
  const std::vector<Message> moods = OfType(sent, Code(InType::kAnimation));
  std::vector<Message> of_ghost;
  for (const Message& m : moods) {
    // Other creatures may change their animation in these two seconds as well, so they are
    // filtered out. More changes of the ghost may follow, which is why only its first two are
    // compared.
    if (ReadU32(m, 1) == ghost) of_ghost.push_back(m);
  }
  ASSERT_GE(of_ghost.size(), 2u);
  EXPECT_EQ(of_ghost[0], ByteAction(Code(InType::kAnimation), ghost, 2));
  EXPECT_EQ(of_ghost[1], ByteAction(Code(InType::kAnimation), ghost, 0));
}

TEST_F(WorldTest, CastsLaunchMissilesAndEffects) {
  SoloWorld world(*map_, 1);
  Enter(world);
  const uint32_t guard = Named(world, "Guard").id;
  world.Receive(WithId(24, 0, guard, 37, 33), now_);
  std::vector<Message> sent = OfType(world.TakeOutbox(), Code(InType::kMovingSpell));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(ReadU32(sent[0], 1), World::kFirstPlayerId);
  EXPECT_EQ(ReadU16(sent[0], 5), 37);
  EXPECT_EQ(ReadU16(sent[0], 7), 33);
  EXPECT_EQ(ReadU8(sent[0], 12), 4);  // the flight library: the fire bolt
  // The missile arrives: the guard flashes.
  sent = Run(world, 1600);
  int flashes = 0;
  // The comparison adds 1 or 0, so this counts the flashes of the guard alone. Two would mean that
  // one missile hit twice.
  for (const Message& m : OfType(sent, Code(InType::kHitFlash))) flashes += ReadU32(m, 1) == guard;
  EXPECT_EQ(flashes, 1);
  // At a cell, and without a target.
  world.Receive(Request(27, {1, 30, 30}), now_);
  sent = OfType(world.TakeOutbox(), Code(InType::kMovingSpell));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(ReadU16(sent[0], 5), 30);
  EXPECT_EQ(ReadU8(sent[0], 12), 8);  // the ice shard
  // Request 25 carries the slot alone. Without a target the effect plays on the caster, so the
  // expected id is the player's own.
  world.Receive(Request(25, {2}), now_);
  sent = OfType(world.TakeOutbox(), Code(InType::kOneShotEffect));
  EXPECT_EQ(sent.at(0), ByteAction(Code(InType::kOneShotEffect), World::kFirstPlayerId, 3));
  // Slots the book does not hold cast nothing.
  world.Receive(Request(25, {9}), now_);
  EXPECT_TRUE(world.TakeOutbox().empty());
}

TEST_F(WorldTest, ChatIsSpokenAndTheWorldRestsWithoutPlayers) {
  SoloWorld world(*map_, 1);
  // Nobody in it: no timer runs.
  EXPECT_EQ(world.MillisToNext(now_), -1);
  Enter(world);
  EXPECT_GE(world.MillisToNext(now_), 0);
  // Type 22, then the length 5 in two bytes, low byte first, then the text. The world puts the
  // speaker's name in front.
  Message chat = {22, 5, 0, 'h', 'e', 'l', 'l', 'o'};
  world.Receive(chat, now_);
  EXPECT_EQ(world.TakeOutbox(),
            (std::vector<Message>{Speech(World::kFirstPlayerId, "hero: hello")}));
  // A length above the limit reads as an empty text: nothing is said.
  world.Receive(Message{22, 0xFF, 0xFF, 'x'}, now_);
  // A message without even a type byte has to be ignored too, so the size must be tested before
  // the type is read.
  world.Receive(Message{}, now_);
  EXPECT_TRUE(world.TakeOutbox().empty());
}

TEST_F(WorldTest, TheWorldIsCheckedAgainstTheMap) {
  std::string error;
  EXPECT_TRUE(CheckWorld(TownWorld(), *map_, error)) << error;
  struct Case {
    Resident row;
    const char* fault;
  };
  const Case cases[] = {
      {{Role::kPerson, "Swimmer", "", 48, 14, 0, 0, 1, 0, ""}, "cannot be walked on"},  // lake
      {{Role::kMonster, "Twin", "", 37, 33, 0, 1, 0, 100, ""}, "taken"},  // the guard's cell
      {{Role::kItem, "Lost", "", 70, 70, 0, 1, 0, 0, ""}, "cannot be walked on"},
  };
  for (const Case& c : cases) {
    std::vector<Resident> rows(TownWorld().residents.begin(), TownWorld().residents.end());
    // One faulty row is added to a copy of the town's rows, which have just passed the check, so
    // the error must come from that row. The item case shows that items need a walkable cell too,
    // though they block nobody.
    rows.push_back(c.row);
    WorldDefinition bad = TownWorld();
    bad.residents = rows;
    EXPECT_FALSE(CheckWorld(bad, *map_, error)) << c.row.name;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    EXPECT_NE(error.find(std::string(c.row.name)), std::string::npos) << error;
  }
  // Items may share a cell with a creature; they do not block.
  std::vector<Resident> rows(TownWorld().residents.begin(), TownWorld().residents.end());
  rows.push_back({Role::kItem, "Coin", "", 37, 33, 0, 5, 0, 0, ""});
  WorldDefinition shared = TownWorld();
  shared.residents = rows;
  EXPECT_TRUE(CheckWorld(shared, *map_, error)) << error;
}

}  // namespace
}  // namespace vh::server

namespace vh::server {
namespace {

TEST(FieldWorldTest, TheFieldFitsItsMap) {
  std::string error;
  const std::string data = WorldDataDir(error);
  ASSERT_FALSE(data.empty()) << error;
  WorldMap field;
  ASSERT_TRUE(field.Load(data, "Field.map", error, std::string(FieldWorld().libraries))) << error;
  // Setting VH_PRINT_FIELD, even to an empty value, prints the map with '.' for walkable cells and
  // '#' for the rest, with y in front of the row. This helps to find cells for residents and does
  // not change the result.
  if (std::getenv("VH_PRINT_FIELD") != nullptr) {
    for (int y = 0; y < field.Height(); ++y) {
      std::string row;
      for (int x = 0; x < field.Width(); ++x) row += field.IsWalkable(x, y) ? '.' : '#';
      std::printf("%2d %s\n", y, row.c_str());
    }
  }
  EXPECT_TRUE(CheckWorld(FieldWorld(), field, error)) << error;
  WorldMap town;
  ASSERT_TRUE(town.Load(data, "Town.map", error)) << error;
  EXPECT_TRUE(CheckWorld(TownWorld(), town, error)) << error;
}

}  // namespace
}  // namespace vh::server
