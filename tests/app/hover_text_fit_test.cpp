// Every text the demo server can put into the bottom panel's information line fits it at the
// TrueType font the client finds: the names and descriptions of what stands or lies on the
// ground, and the names the inventory and the spell book show under the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_fixture.h"
#include "server/world/character.h"
#include "server/world/spells.h"
#include "server/world/world_population.h"
#include "ui/controls/ttf_text_renderer.h"
#include "ui/panels/frm_bottom.h"

namespace vh::testing {
namespace {

using server::Role;

// The hover texts of the demo worlds and catalogues, built as the server builds them: a
// resident's name, " : " and its text (the name alone when it has none); a ground item's
// kind name, " : " and its text; the inventory's and spell book's names before the first comma.
std::vector<std::string> DemoHoverTexts() {
  std::vector<std::string> texts;
  for (const server::WorldDefinition* world : {&server::TownWorld(), &server::FieldWorld()}) {
    for (const server::Resident& r : world->residents) {
      if (r.role == Role::kStandingSpell) continue;
      std::string text(r.name);
      if (!r.full_text.empty()) text += " : " + std::string(r.full_text);
      texts.push_back(text);
    }
  }
  for (int id = 1; id < 256; ++id) {
    const server::ItemKind* kind = server::FindItemKind(static_cast<uint8_t>(id));
    if (kind == nullptr) continue;
    texts.push_back(std::string(kind->name) + " : " + std::string(kind->text));
    texts.emplace_back(kind->name);
  }
  for (int n = 1; n < 256; ++n) {
    const server::Spell* spell = server::FindSpell(static_cast<uint8_t>(n));
    if (spell == nullptr) continue;
    texts.emplace_back(spell->description.substr(0, spell->description.find(',')));
  }
  return texts;
}

class HoverTextFitTest : public GameTest {};

TEST_F(HoverTextFitTest, EveryTextOfTheDemoServerFitsTheInformationLine) {
  auto font = TtfTextRenderer::CreateConfigured();
  if (!font) GTEST_SKIP() << "no font covering Hangul is installed";
  options.system_font = true;
  Make();
  const Label& line = game->bottom().LbProfile;
  const std::vector<std::string> texts = DemoHoverTexts();
  ASSERT_GT(texts.size(), 40u);  // the worlds and catalogues were found
  std::vector<std::string> cut;
  for (const std::string& text : texts) {
    const Size size = font->Measure(line.font(), text);
    if (size.width > line.width() || size.height > line.height())
      cut.push_back("\"" + text + "\": " + std::to_string(size.width) + "x" +
                    std::to_string(size.height));
  }
  EXPECT_TRUE(cut.empty()) << "room " << line.width() << "x" << line.height() << ": "
                           << ::testing::PrintToString(cut);
}

}  // namespace
}  // namespace vh::testing
