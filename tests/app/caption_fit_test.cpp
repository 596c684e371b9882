// Every caption, label, list row and edit line of the forms fits its control at the TrueType
// font the client finds: nothing is cut at the right or the bottom.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_fixture.h"
#include "core/connection_notices.h"
#include "ui/controls/event_button.h"
#include "ui/controls/ttf_text_renderer.h"
#include "ui/panels/frm_log_on.h"
#include "ui/panels/frm_notice.h"
#include "ui/toolkit/edit.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/list_box.h"

namespace vh::testing {
namespace {

class CaptionFitTest : public GameTest {
 protected:
  void SetUp() override {
    font = TtfTextRenderer::CreateConfigured();
    if (!font) GTEST_SKIP() << "no font covering Hangul is installed";
    options.system_font = true;
    Make();
  }

  // What does not fit, one line per control: its path, the text and the room it has.
  void Walk(const Control& control, const std::string& path, std::vector<std::string>& cut) {
    const std::string here = path + "/" + control.name();
    const Font& f = control.font();
    auto check = [&](const std::string& text, int width, int height) {
      const Size size = font->Measure(f, text);
      if (size.width > width || size.height > height) {
        cut.push_back(here + " \"" + text + "\": " + std::to_string(size.width) + "x" +
                      std::to_string(size.height) + " in " + std::to_string(width) + "x" +
                      std::to_string(height));
      }
    };
    if (const auto* button = dynamic_cast<const TEventButton*>(&control)) {
      // Inside the raised frame.
      if (!button->caption().empty())
        check(button->caption(), control.width() - 2, control.height() - 2);
    } else if (const auto* label = dynamic_cast<const Label*>(&control)) {
      if (!label->caption().empty()) check(label->caption(), control.width(), control.height());
    } else if (const auto* list = dynamic_cast<const ListBox*>(&control)) {
      for (int i = 0; i < list->count(); ++i)
        check(list->ItemText(i), 1 << 20, list->item_height());
      check("Ag\xC7\xD1", 1 << 20, list->item_height());
    } else if (dynamic_cast<const Edit*>(&control) != nullptr) {
      check("Ag\xC7\xD1", 1 << 20, control.height());
    }
    for (const Control* child : control.children()) Walk(*child, here, cut);
  }
  std::vector<std::string> Clipped() {
    std::vector<std::string> cut;
    for (const Form* form : game->desktop().forms()) Walk(*form, "", cut);
    return cut;
  }

  TFrmNotice& Notice() {
    for (Form* form : game->desktop().forms()) {
      if (auto* notice = dynamic_cast<TFrmNotice*>(form)) return *notice;
    }
    throw std::logic_error("no notice board");
  }

  std::unique_ptr<TtfTextRenderer> font;
};

TEST_F(CaptionFitTest, EveryCaptionFitsItsControl) {
  Connect();
  Steps(3);
  const std::vector<std::string> cut = Clipped();
  EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
}

// The texts the demo world and the client put into the labels while playing.
TEST_F(CaptionFitTest, TheLinesShownWhilePlayingFitTheirLabels) {
  Connect();
  const struct {
    Label& label;
    std::string text;
  } cases[] = {
      {game->bottom().LbNetState, kReconnectingText},
      {game->bottom().LbNetState, "99999"},
      {game->bottom().LbNetState, "Send"},
      {game->bottom().LbProfile, "Mage : student of fire"},
      {game->bottom().LbMyPosition, "255:255"},
      {game->bottom().LbLife, "9999"},
      {game->attributes().FigureLabel(Figure::kAttrib1), "Strike monsters for gold"},
      {game->attributes().FigureLabel(Figure::kAttrib1), "Talk to the villager"},
      {game->log_on().LbHelp, "You are already on line."},
      {game->log_on().LbHelp, "ID is existing already."},
      {Notice().LbHelp, "The content of your message is so little."},
  };
  std::vector<std::string> cut;
  for (const auto& c : cases) {
    c.label.SetCaption(c.text);
    Walk(c.label, "", cut);
  }
  EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
}

}  // namespace
}  // namespace vh::testing
