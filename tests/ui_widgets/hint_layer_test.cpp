#include "ui/toolkit/hint_layer.h"

#include "gfx/pixel_format.h"
#include "platform/fake/fake_clock.h"
#include "platform/input_event.h"
#include "ui/toolkit/control.h"
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/drag_object.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/timer_queue.h"
#include "ui_widgets/desktop_driver.h"
#include "ui_widgets/fake_text_renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace vh {
namespace {

using Fake = testing::FakeTextRenderer;

// Two slots with hints on a form filling the screen: "Fire:3" at (10, 10), "Apple" at
// (100, 10), both 40 x 40. The fake text makes a hint of n bytes a box of 6 n + 8 by 16.
class HintLayerTest : public ::testing::Test {
 public:
  void SetUp() override {
    desktop.SetTextRenderer(&text);
    desktop.EnableHints(timers);
    form.SetBounds({0, 0, 640, 480});
    form.AddChild(*slot, {10, 10, 40, 40});
    form.AddChild(other, {100, 10, 40, 40});
    slot->set_hint("Fire:3");
    other.set_hint("Apple");
    form.Show();
  }
  // Moves the fake clock on and runs what the main loop would run.
  void Wait(uint32_t ms) {
    // The clock goes first, since the timers judge what is due by it. However long the wait, the
    // timers run once, at its end.
    clock.Advance(ms);
    timers.FireDue();
  }
  // Dereferences the pointer unchecked, so it relies on SetUp having called EnableHints.
  const HintLayer& hints() const { return *desktop.hint_layer(); }
  // Pointer onto the slot and the whole delay waited.
  void ShowSlotHint() {
    input.Move(20, 20);
    Wait(HintLayer::kDelayMs);
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(hints().showing());
  }

  // The order matters: members are built top down and destroyed bottom up. The queue needs a built
  // clock, the driver and the form need a built desktop, and the two controls are gone before the
  // form that lists them.
  FakeClock clock{1000};
  TimerQueue timers{clock};
  Fake text;
  Desktop desktop;
  testing::DesktopDriver input{desktop};
  Form form{desktop};
  // Held by pointer so that a test can destroy it while the form and the desktop live on.
  std::unique_ptr<Control> slot = std::make_unique<Control>("slot");
  Control other{"other"};
  DragObject drag;
};

TEST_F(HintLayerTest, AppearsOnceThePointerHasRestedForTheDelay) {
  input.Move(20, 20);
  EXPECT_TRUE(hints().waiting());
  Wait(HintLayer::kDelayMs - 1);
  EXPECT_FALSE(hints().showing());
  EXPECT_EQ(timers.NextDue(), 1);  // a one-shot wait, nothing polls
  // Uses up the redraw that the input may have asked for, so the dirty flag checked below comes
  // from the box appearing.
  desktop.Compose();
  Wait(1);
  ASSERT_TRUE(hints().showing());
  EXPECT_EQ(hints().control(), slot.get());
  EXPECT_EQ(hints().text(), "Fire:3");
  // The place follows the pointer, not the slot's corner. Six bytes give 6 x 6 + 8 = 44 pixels of
  // width.
  EXPECT_EQ(hints().bounds(), (Rect{20 + HintLayer::kOffsetX, 20 + HintLayer::kOffsetY, 44, 16}));
  EXPECT_TRUE(desktop.dirty());
  EXPECT_FALSE(hints().waiting());
  EXPECT_EQ(timers.NextDue(), TimerQueue::kNothingDue);
}

TEST_F(HintLayerTest, MovingWithinTheControlNeitherRestartsTheWaitNorMovesTheBox) {
  input.Move(20, 20);
  Wait(300);
  input.Move(30, 35);
  // Together the waits make 500 ms from the first move; a wait restarted by the second move would
  // have had just 200.
  Wait(200);
  ASSERT_TRUE(hints().showing());
  const Rect shown = hints().bounds();
  input.Move(45, 45);
  Wait(2000);
  EXPECT_TRUE(hints().showing());
  EXPECT_EQ(hints().bounds(), shown);
}

TEST_F(HintLayerTest, TheNextControlWaitsTheWholeDelayAnew) {
  ShowSlotHint();
  input.Move(110, 20);
  EXPECT_FALSE(hints().showing());
  Wait(HintLayer::kDelayMs - 1);
  EXPECT_FALSE(hints().showing());
  Wait(1);
  ASSERT_TRUE(hints().showing());
  EXPECT_EQ(hints().text(), "Apple");
}

template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param_info) {
  // The name becomes part of the test's name, so within a suite names must be unique and hold only
  // letters, digits and underscores.
  return param_info.param.name;
}

// The action gets the whole fixture besides the driver and the slot, because some events go
// straight to the desktop, the form or the drag object. The fixture's members are public for this.
struct GoneCase {
  const char* name;
  std::function<void(HintLayerTest&, testing::DesktopDriver&, Control& slot)> act;
};

class HintGoesTest : public HintLayerTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(HintGoesTest, TheBoxGoesAndTheScreenIsRedrawn) {
  ShowSlotHint();
  // Puts the hint's text on record and settles the redraw, so that the dirty flag below is the
  // work of the action alone.
  desktop.Compose();
  ASSERT_EQ(text.AllText(), "Fire:3");
  GetParam().act(*this, input, *slot);
  EXPECT_FALSE(hints().showing());
  EXPECT_TRUE(desktop.dirty());
  // Without this the text of the first Compose would still be on record and hide whether the box
  // is really gone.
  text.drawn.clear();
  desktop.Compose();
  EXPECT_EQ(text.AllText(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Events, HintGoesTest,
    ::testing::Values(
        GoneCase{"MoveToTheForm", [](auto&, auto& in, auto&) { in.Move(70, 20); }},
        GoneCase{"MoveToAnotherControl", [](auto&, auto& in, auto&) { in.Move(110, 20); }},
        GoneCase{"PointerLeavesTheWindow",
                 [](auto& fx, auto&, auto&) {
                   InputEvent e;
                   e.type = InputEvent::Type::kMouseLeave;
                   fx.desktop.Dispatch(e);
                 }},
        GoneCase{"LeftPress", [](auto&, auto& in, auto&) { in.Down(20, 20); }},
        GoneCase{"RightPress",
                 [](auto&, auto& in, auto&) { in.Down(20, 20, MouseButton::kRight); }},
        GoneCase{"Key", [](auto&, auto& in, auto&) { in.KeyDown(KeyCode::kEnter); }},
        GoneCase{"Wheel",
                 [](auto& fx, auto&, auto&) {
                   InputEvent e;
                   e.type = InputEvent::Type::kMouseWheel;
                   e.x = 20;
                   e.y = 20;
                   e.wheel = 1;
                   fx.desktop.Dispatch(e);
                 }},
        GoneCase{"DragStart",
                 [](auto& fx, auto&, auto& slot) { fx.desktop.BeginDrag(slot, fx.drag); }},
        GoneCase{"ControlHides", [](auto&, auto&, auto& slot) { slot.SetVisible(false); }},
        GoneCase{"ControlDisabled", [](auto&, auto&, auto& slot) { slot.SetEnabled(false); }},
        GoneCase{"HintEmptied", [](auto&, auto&, auto& slot) { slot.set_hint(""); }},
        GoneCase{"HintSwitchedOff", [](auto&, auto&, auto& slot) { slot.set_show_hint(false); }},
        GoneCase{"FormHides", [](auto& fx, auto&, auto&) { fx.form.Hide(); }}),
    CaseName<GoneCase>);

TEST_F(HintLayerTest, AfterAPressOrKeyItStaysAwayUntilThePointerReachesAnotherControl) {
  ShowSlotHint();
  input.Down(20, 20);
  input.Up(20, 20);
  input.Move(25, 25);
  Wait(2000);
  EXPECT_FALSE(hints().showing());
  input.KeyDown(KeyCode::kEnter);
  Wait(2000);
  EXPECT_FALSE(hints().showing());
  input.Move(70, 20);
  input.Move(20, 20);
  Wait(HintLayer::kDelayMs);
  EXPECT_TRUE(hints().showing());
}

TEST_F(HintLayerTest, AKeyDuringTheWaitCancelsIt) {
  input.Move(20, 20);
  Wait(300);
  input.KeyDown(KeyCode::kA);
  Wait(2000);
  EXPECT_FALSE(hints().showing());
}

TEST_F(HintLayerTest, NoHintWhileAButtonIsHeld) {
  // The press lands on the bare form, so the pointer comes onto the slot with the button already
  // down.
  input.Down(70, 20);
  input.Move(20, 20);
  Wait(2000);
  EXPECT_FALSE(hints().showing());
}

TEST_F(HintLayerTest, ControlsThatOptOutShowNothing) {
  Control empty{"empty"};
  Control off{"off"};
  Control disabled{"disabled"};
  form.AddChild(empty, {200, 10, 40, 40});
  form.AddChild(off, {300, 10, 40, 40});
  form.AddChild(disabled, {400, 10, 40, 40});
  off.set_hint("Sword");
  off.set_show_hint(false);
  disabled.set_hint("Shield");
  disabled.SetEnabled(false);
  // In turn: the bare form, a control without hint text, one with its hint switched off and a
  // disabled one.
  for (int x : {70, 220, 320, 420}) {
    SCOPED_TRACE(x);
    input.Move(x, 20);
    Wait(2000);
    EXPECT_FALSE(hints().showing());
  }
}

TEST_F(HintLayerTest, AHintChangedWhileShownIsShownNewAtTheSamePlace) {
  ShowSlotHint();
  const Rect before = hints().bounds();
  slot->set_hint("Fire storm:7");
  ASSERT_TRUE(hints().showing());
  EXPECT_EQ(hints().text(), "Fire storm:7");
  // Twelve bytes give 12 x 6 + 8 = 80 pixels. No time passes between the change and these checks,
  // so the new text may not wait for a timer.
  EXPECT_EQ(hints().bounds(), (Rect{before.x, before.y, 12 * Fake::kCharWidth + 8, 16}));
}

TEST_F(HintLayerTest, DestroyingTheControlWhileWaitingOrShowingIsSafe) {
  input.Move(20, 20);
  Wait(100);
  // The wait is still running here; when its time comes it must not reach the destroyed control.
  slot.reset();
  Wait(2000);
  EXPECT_FALSE(hints().showing());
  EXPECT_EQ(hints().control(), nullptr);

  input.Move(110, 20);
  Wait(HintLayer::kDelayMs);
  ASSERT_TRUE(hints().showing());
  // Unlike the slot above, this control stays alive and merely leaves the form, so the move to its
  // old place finds nothing with a hint.
  form.RemoveChild(other);
  EXPECT_FALSE(hints().showing());
  input.Move(111, 20);
  Wait(2000);
  EXPECT_FALSE(hints().showing());
}

// The box is kept on the screen: left of the right edge, above the pointer at the bottom.
struct EdgeCase {
  const char* name;
  Point pointer;
  Point box;
};

class HintEdgeTest : public HintLayerTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(HintEdgeTest, TheBoxStaysInsideTheScreen) {
  Control wide{"wide"};
  wide.set_hint("Fire:3");  // 44 x 16
  // Spans the full width from y = 60 down, so every pointer in the table is over it and clear of
  // the two slots, which end at y = 50.
  form.AddChild(wide, {0, 60, 640, 420});
  input.Move(GetParam().pointer.x, GetParam().pointer.y);
  Wait(HintLayer::kDelayMs);
  ASSERT_TRUE(hints().showing());
  const Rect& box = hints().bounds();
  EXPECT_EQ((Point{box.x, box.y}), GetParam().box);
  EXPECT_EQ(box.width, 44);
  EXPECT_EQ(box.height, 16);
  EXPECT_GE(box.x, 0);
  EXPECT_GE(box.y, 0);
  EXPECT_LE(box.Right(), 640);
  EXPECT_LE(box.Bottom(), 480);
}

// The box normally lies 12 right of and 20 below the pointer. 584 + 12 + 44 = 640 just fits; from
// 630 it would end at 686, so x becomes 640 - 44 = 596. 444 + 20 + 16 = 480 just fits; from 470
// the box goes above the pointer, to 470 - 16 - 2 = 452. The corner case applies both rules, each
// to its own axis.
INSTANTIATE_TEST_SUITE_P(Places, HintEdgeTest,
                         ::testing::Values(EdgeCase{"Open", {100, 100}, {112, 120}},
                                           EdgeCase{"LastFittingColumn", {584, 100}, {596, 120}},
                                           EdgeCase{"RightEdge", {630, 100}, {596, 120}},
                                           EdgeCase{"LastFittingRow", {100, 444}, {112, 464}},
                                           EdgeCase{"BottomEdge", {100, 470}, {112, 452}},
                                           EdgeCase{"BottomRightCorner", {639, 479}, {596, 461}}),
                         CaseName<EdgeCase>);

TEST_F(HintLayerTest, TheBoxIsDrawnAboveAnAlwaysOnTopForm) {
  constexpr uint16_t kCover = RGB555(0, 31, 0);
  Form cover{desktop, "cover"};
  cover.SetAlwaysOnTop(true);
  cover.SetBounds({25, 25, 200, 100});
  cover.SetColor(kCover);
  cover.SetTransparent(false);
  cover.Show();
  input.Move(20, 20);  // over the slot, just outside the cover
  Wait(HintLayer::kDelayMs);
  ASSERT_TRUE(hints().showing());
  text.drawn.clear();
  desktop.Compose();
  const Rect box = hints().bounds();  // (32, 40) to (76, 56), inside the cover
  const uint16_t* frame = desktop.frame();
  auto at = [frame](int x, int y) { return frame[y * 640 + x]; };
  ASSERT_EQ(text.drawn.size(), 1u);
  const Fake::Drawn& drawn = text.drawn[0];
  EXPECT_EQ(drawn.text, "Fire:3");
  EXPECT_EQ(drawn.x, box.x + HintLayer::kPaddingX + 1);
  EXPECT_EQ(drawn.y, box.y + 2);
  // The text's first pixel still has the text colour in the finished frame, so neither the box nor
  // the cover was painted over it.
  EXPECT_EQ(at(drawn.x, drawn.y), drawn.color);
  const uint16_t border = at(box.x, box.y);
  // One pixel in from the left and bottom borders, beside the text, so it samples the plain
  // background.
  const uint16_t inside = at(box.x + 1, box.Bottom() - 2);
  EXPECT_NE(border, kCover);
  EXPECT_NE(inside, kCover);
  EXPECT_NE(inside, drawn.color);
  EXPECT_NE(border, inside);
  EXPECT_EQ(at(box.Right() - 1, box.Bottom() - 1), border);
  // Right() and Bottom() are exclusive, so these two points are the first ones outside the box.
  EXPECT_EQ(at(box.x - 1, box.y), kCover);
  EXPECT_EQ(at(box.Right(), box.Bottom()), kCover);
}

}  // namespace
}  // namespace vh
