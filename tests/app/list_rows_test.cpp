#include "app/list_rows.h"

#include <gtest/gtest.h>

#include "app/game_fixture.h"
#include "text/hangul.h"
#include "ui/controls/bitmap_text_renderer.h"
#include "ui/panels/frm_bottom.h"
#include "ui/panels/frm_help.h"
#include "ui_widgets/fake_text_renderer.h"

namespace vh::testing {
namespace {

class ListRowsTest : public GameTest {
 protected:
  void SetUp() override { Make(); }
  void FitAll(TextRenderer& renderer) {
    for (Form* form : game->desktop().forms()) FitListRows(*form, renderer);
  }
};

// With the 16-pixel bitmap fonts the chat rows grow so that a line is never cut; the chat list
// then shows its last five lines whole.
TEST_F(ListRowsTest, BitmapFontsGetRowsThatHoldThem) {
  THangul fonts;
  BitmapTextRenderer bitmap(fonts);
  FitAll(bitmap);
  ListBox& chat = game->bottom().LBChat;
  for (const ListBox* list : {&chat, &game->help().ListBoxHelp, &game->help().ListBoxChat})
    EXPECT_EQ(list->item_height(), BitmapTextRenderer::kHeight) << list->name();

  for (int i = 0; i < 6; ++i) chat.AddItem("line " + std::to_string(i));
  chat.ScrollToLast();
  const Rect last = chat.ItemRect(chat.count() - 1);
  EXPECT_LE(last.y + last.height, chat.height());
  EXPECT_EQ(chat.top_index(), 1);
}

TEST_F(ListRowsTest, RowsTallEnoughStayAsTheyAre) {
  FakeTextRenderer small;  // 12 pixels a line
  FitAll(small);
  EXPECT_EQ(game->bottom().LBChat.item_height(), 13);
  EXPECT_EQ(game->help().ListBoxHelp.item_height(), 13);
}

}  // namespace
}  // namespace vh::testing
