/*
 * Checks that SetImeConversion passes the wanted mode on to the display as one SetHangulMode call,
 * and accepts a null display.
 */
#include "app/ime.h"

#include <gtest/gtest.h>

#include "platform/display.h"

namespace vh {
namespace {

// Records just the last Hangul mode and the number of calls; the count shows that neither
// conversion was dropped or sent twice.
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

TEST(ImeTest, SetImeConversionSwitchesHangulMode) {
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
