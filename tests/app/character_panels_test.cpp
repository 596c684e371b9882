// The inventory, spell book and attributes panels in the assembled client: the server's
// messages reach them through the dispatcher, their keys and the bottom panel's buttons open
// them, the bottom panel shows their life, mana, gold lines and current spell, and a new
// session starts the change lines afresh.
#include "app/game_fixture.h"

#include <string>

namespace vh::testing {
namespace {

class CharacterPanelsInClientTest : public GameTest {
 protected:
  void SetUp() override { options.user_dir = temp.Sub("user"); }
  static OutMessage U32Message(uint8_t type, int32_t value) {
    OutMessage m(type);
    m.U32(static_cast<uint32_t>(value));
    return m;
  }
};

TEST_F(CharacterPanelsInClientTest, MessagesKeysAndTheBottomPanel) {
  Enter();
  OutMessage bag(23);
  bag.U8(4).U16(1).U8(2).WordString("LIFE DRUG,red");
  OutMessage spell(25);
  spell.U8(0).U8(4).U8(1).U16(3).U16(0).WordString("Heal,x");
  OutMessage life(16);
  life.U16(35);
  Receive(bag);
  Receive(spell);
  Receive(life);
  Receive(U32Message(18, 100));  // the session's first figure: the baseline
  Receive(U32Message(18, 120));
  Steps(3);
  EXPECT_EQ(game->items().BagLabel(4).hint(), "LIFE DRUG");
  EXPECT_EQ(game->magic().SlotLabel(0).hint(), "Heal:1");
  EXPECT_EQ(game->attributes().Life(), 35);
  EXPECT_EQ(game->bottom().LbLife.caption(), "35");
  const int last = game->bottom().LBChat.count() - 1;
  ASSERT_GE(last, 0);
  EXPECT_EQ(game->bottom().LBChat.ItemText(last), "Increased by $20.");

  // I shows the inventory; the grave accent uses the drug; the key 1 selects spell 0.
  Key(KeyCode::kI);
  Steps(2);
  EXPECT_TRUE(game->items().Visible());
  Key(KeyCode::kGrave);
  Key(KeyCode::k1);
  Steps(3);
  EXPECT_EQ(CountSent(30), 1);
  EXPECT_EQ(game->magic().CurrentSpell(), 0);
  EXPECT_EQ(game->bottom().ILbCurMagic.Image(), game->magic().SlotLabel(0).Image());
  // The bottom panel's spell button shows the spell book, which hides the inventory.
  Press(game->bottom().BtnMagic);
  Steps(2);
  EXPECT_TRUE(game->magic().Visible());
  EXPECT_FALSE(game->items().Visible());
  EXPECT_TRUE(game->attributes().Visible());
}

TEST_F(CharacterPanelsInClientTest, ANewSessionMeasuresGoldFromTheNextCharacter) {
  Enter();
  Receive(U32Message(18, 90000));
  Steps(3);
  // The session ends (as Alt+X or a new connection ends it): the chat empties, and the next
  // character's first gold figure prints no change measured from the last one's.
  game->main().ResetSession();
  Receive(U32Message(18, 20));
  Steps(3);
  EXPECT_EQ(game->attributes().FigureLabel(Figure::kGold).caption(), "20");
  EXPECT_EQ(game->bottom().LBChat.count(), 0);
  Receive(U32Message(18, 25));
  Steps(3);
  ASSERT_EQ(game->bottom().LBChat.count(), 1);
  EXPECT_EQ(game->bottom().LBChat.ItemText(0), "Increased by $5.");
}

}  // namespace
}  // namespace vh::testing
