#include "data/text_helpers.h"

#include <gtest/gtest.h>

#include "data/ime.h"
#include "platform/display.h"

namespace vh {
namespace {

TEST(TextHelpers, ThreeDigitsPadsWithZeros) {
  EXPECT_EQ(ThreeDigits(0), "000");
  EXPECT_EQ(ThreeDigits(7), "007");
  EXPECT_EQ(ThreeDigits(42), "042");
  EXPECT_EQ(ThreeDigits(100), "100");
  EXPECT_EQ(ThreeDigits(255), "255");
}

TEST(TextHelpers, NameBeforeColon) {
  struct Case {
    const char* text;
    const char* name;
  } cases[] = {
      {"Arin : hello", "Arin"},    // one trailing blank removed
      {"Arin  : hello", "Arin "},  // only one
      {"Arin:hello:x", "Arin"},    // the first colon
      {"no colon here", "no colon here"},
      {"no colon\rbut a return", "no colon\rbut a return"},  // a return alone does not cut
      {"head\rArin : hi", "head"},                           // a return before the colon cuts
      {"Arin: hi\rthere", "Arin"},  // a return after the colon does not matter
      {": nothing", ""},
      {" : blank", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NameBeforeColon(c.text), c.name) << c.text;
}

class HangulModeDisplay : public Display {
 public:
  void Present(const uint16_t*) override {}
  void SetFullScreen(bool) override {}
  bool FullScreen() const override { return false; }
  bool Visible() const override { return true; }
  void SetCaption(const std::string&) override {}
  void SetTextInput(bool) override {}
  void SetHangulMode(bool on) override {
    ++calls;
    hangul = on;
  }
  int calls = 0;
  bool hangul = false;
};

TEST(TextHelpers, SetImeConversionSwitchesHangulMode) {
  HangulModeDisplay display;
  SetImeConversion(&display, kImeHangul);
  EXPECT_TRUE(display.hangul);
  SetImeConversion(&display, kImeAlphanumeric);
  EXPECT_FALSE(display.hangul);
  EXPECT_EQ(display.calls, 2);
  SetImeConversion(nullptr, kImeHangul);  // no window: nothing happens
}

}  // namespace
}  // namespace vh
