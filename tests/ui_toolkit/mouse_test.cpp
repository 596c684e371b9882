#include "recording_control.h"
#include "ui/toolkit/desktop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace vh {
namespace {

using test::RecordingControl;
using test::RecordingForm;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

InputEvent Mouse(InputEvent::Type type, int x, int y, MouseButton button = MouseButton::kLeft,
                 uint8_t clicks = 1) {
  InputEvent e;
  e.type = type;
  e.x = x;
  e.y = y;
  e.button = button;
  e.clicks = clicks;
  return e;
}

// The form fills (0,0)-(200,100); a at (10,10) and b at (100,10), both 50 x 50.
class MouseTest : public ::testing::Test {
 protected:
  MouseTest() {
    form.SetBounds({0, 0, 200, 100});
    form.AddChild(a, {10, 10, 50, 50});
    form.AddChild(b, {100, 10, 50, 50});
    form.Show();
    // Showing the form is logged as well; clearing here lets each test start from an empty log.
    log.clear();
  }
  void Move(int x, int y) { desktop.Dispatch(Mouse(InputEvent::Type::kMouseMove, x, y)); }
  void Down(int x, int y, MouseButton button = MouseButton::kLeft, uint8_t clicks = 1) {
    desktop.Dispatch(Mouse(InputEvent::Type::kMouseDown, x, y, button, clicks));
  }
  void Up(int x, int y, MouseButton button = MouseButton::kLeft) {
    desktop.Dispatch(Mouse(InputEvent::Type::kMouseUp, x, y, button));
  }

  // The log and the desktop are declared first because the form and controls are built from them
  // and are destroyed before them.
  std::vector<std::string> log;
  Desktop desktop;
  RecordingForm form{log, desktop, "form"};
  RecordingControl a{log, "a"};
  RecordingControl b{log, "b"};
};

TEST_F(MouseTest, PressCapturesThePointerUntilRelease) {
  a.log_moves = true;
  Move(15, 15);
  log.clear();
  Down(15, 15);
  Move(120, 20);  // over b, still a's
  Up(120, 20);
  Move(121, 20);  // released: moves go to b again (b does not log moves)
  // A captured move is still given in a's coordinates, even outside it: 120 - 10 = 110 and 20 - 10
  // = 10. The capture does not hold back the leave and enter, which come before the move.
  EXPECT_THAT(log, ElementsAre("a.down 5,5", "a.leave", "b.enter", "a.move 110,10", "a.up 110,10"));
  EXPECT_EQ(desktop.captured(), nullptr);
}

TEST_F(MouseTest, ClickNeedsPressAndReleaseOverTheSameControl) {
  Down(15, 15);
  Up(20, 20);
  Down(15, 15);
  Move(120, 20);
  Move(20, 20);  // back over a before the release
  Up(20, 20);
  // Only the place of the release counts, not the path, so leaving a and coming back still clicks.
  // The click comes before the up.
  EXPECT_THAT(log,
              ElementsAre("a.enter", "a.down 5,5", "a.click", "a.up 10,10", "a.down 5,5", "a.leave",
                          "b.enter", "b.leave", "a.enter", "a.click", "a.up 10,10"));
  log.clear();
  Down(120, 20, MouseButton::kRight);  // right: a context menu, never a click
  Up(121, 21, MouseButton::kRight);
  // The menu comes after the up, unlike a left click, which comes before it.
  EXPECT_THAT(log, ElementsAre("a.leave", "b.enter", "b.down 20,10", "b.up 21,11", "b.menu"));
}

TEST_F(MouseTest, SecondPressOfADoubleClickMakesNoClick) {
  Down(15, 15);
  Up(15, 15);
  Down(15, 15, MouseButton::kLeft, 2);
  Up(15, 15);
  // The double click is reported before its own down, and the release that follows brings only the
  // up.
  EXPECT_THAT(log, ElementsAre("a.enter", "a.down 5,5", "a.click", "a.up 5,5", "a.dblclick",
                               "a.down 5,5", "a.up 5,5"));

  // A double-click count from a press that was on another control is a plain press.
  log.clear();
  Down(120, 20);
  Up(120, 20);
  Down(20, 20, MouseButton::kLeft, 2);
  Up(20, 20);
  EXPECT_THAT(log, ElementsAre("a.leave", "b.enter", "b.down 20,10", "b.click", "b.up 20,10",
                               "b.leave", "a.enter", "a.down 10,10", "a.click", "a.up 10,10"));
}

TEST_F(MouseTest, EnterAndLeaveFollowTheControlUnderThePointer) {
  RecordingForm top(log, desktop, "top");
  // This form covers x 40 to 60 and a covers 10 to 60, so the pointer at 45 is over both and the
  // form on top wins.
  top.SetBounds({40, 0, 20, 100});
  top.SetAlwaysOnTop(true);
  top.Show();
  log.clear();
  Move(5, 5);      // form background
  Move(15, 15);    // a
  Move(45, 15);    // the other form, over a
  Move(300, 300);  // no form
  Move(15, 15);
  // The event's own position, (0,0), lies inside the form, yet no form.enter follows: the pointer
  // has left altogether.
  desktop.Dispatch(Mouse(InputEvent::Type::kMouseLeave, 0, 0));
  EXPECT_THAT(log, ElementsAre("form.enter", "form.leave", "a.enter", "a.leave", "top.enter",
                               "top.leave", "a.enter", "a.leave"));
  log.clear();
  Move(15, 15);
  // No mouse event is sent here. The control under the pointer is worked out again from its last
  // position, (15,15), both on hiding and on showing.
  a.SetVisible(false);  // the pointer is now over the form
  a.SetVisible(true);
  EXPECT_THAT(log, ElementsAre("a.enter", "a.hide", "a.leave", "form.enter", "a.show", "form.leave",
                               "a.enter"));
  log.clear();
  a.SetEnabled(false);  // disabled controls pass the pointer to their parent
  Down(15, 15);
  Up(15, 15);
  // The form gets the whole press and click, in its own coordinates; it stands at the origin, so
  // they equal the screen's.
  EXPECT_THAT(
      log, ElementsAre("a.leave", "form.enter", "form.down 15,15", "form.click", "form.up 15,15"));
}

TEST_F(MouseTest, PressFocusesFocusableControls) {
  b.set_focusable(true);
  Down(15, 15);
  Up(15, 15);
  EXPECT_EQ(desktop.focused(), nullptr);
  log.clear();
  Down(120, 20);
  // The focus comes before the down, so a press handler already finds its control focused.
  EXPECT_THAT(log, ElementsAre("a.leave", "b.enter", "b.focus", "b.down 20,10"));
  EXPECT_TRUE(b.HasFocus());
}

TEST_F(MouseTest, ControlDestroyedByItsClickGetsNoMoreEvents) {
  auto doomed = std::make_unique<RecordingControl>(log, "doomed");
  form.AddChild(*doomed, {160, 10, 30, 30});
  // Destroys the control in the middle of its own release. The up would normally follow the click,
  // so the desktop must notice that its target is gone before going on.
  doomed->handlers.click = [&doomed] { doomed.reset(); };
  Down(170, 20);
  Up(170, 20);
  EXPECT_EQ(doomed, nullptr);
  EXPECT_THAT(log, ElementsAre("doomed.enter", "doomed.down 10,10", "doomed.click"));
  log.clear();
  Move(171, 21);  // the pointer is over the form now
  // A destroyed control gets no leave; the form's enter stands alone.
  EXPECT_THAT(log, ElementsAre("form.enter"));
}

// A drag object with a kind, as the panels make them.
struct KindDrag : DragObject {
  explicit KindDrag(std::string k) : kind(std::move(k)) {}
  std::string kind;
  int source_slot = -1;
};

// Sets up a as the source of a drag and b as a target that accepts by kind. The handlers note the
// drop and the end in the shared log, and the states that b was asked with in over_states.
class DragTest : public MouseTest {
 protected:
  DragTest() {
    // In this mode a press and enough movement start the drag, without a call to BeginDrag.
    a.set_drag_mode(DragMode::kAutomatic);
    a.handlers.start_drag = [this]() -> DragObject* {
      // The fixture owns the object and the handler only lends it. The slot set here is read again
      // at the drop, which shows that the same object arrives.
      item.source_slot = 3;
      return &item;
    };
    b.handlers.drag_over = [this](DragObject& o, const MouseEvent&, DragState state) {
      over_states.push_back(state);
      // The result is checked for null before the kind is read, so an object of another type is
      // refused.
      const KindDrag* d = o.As<KindDrag>();
      return d != nullptr && d->kind == accepted_kind;
    };
    b.handlers.drag_drop = [this](DragObject& o, const MouseEvent& e) {
      log.push_back("b.drop slot " + std::to_string(o.As<KindDrag>()->source_slot) + " at " +
                    std::to_string(e.x) + "," + std::to_string(e.y));
    };
    a.handlers.end_drag = [this](DragObject& o, Control* target) {
      // The target is null when nothing took the drop, which is logged as "none".
      log.push_back(std::string("a.end ") + (target ? target->name() : "none") +
                    (o.source() == &a ? " from a" : ""));
    };
  }

  KindDrag item{"item"};
  std::string accepted_kind = "item";
  std::vector<DragState> over_states;
};

TEST_F(DragTest, DropOnATargetThatAcceptsTheKind) {
  Down(15, 15);
  // From 15 to 18 is 3 pixels and still a press; the move to 20 makes it 5 and starts the drag.
  Move(18, 15);  // below the threshold: still a press
  EXPECT_FALSE(desktop.dragging());
  Move(20, 15);
  EXPECT_TRUE(desktop.dragging());
  Move(120, 20);
  Move(121, 22);
  log.clear();
  Up(122, 23);
  // The drop is given in b's coordinates: 122 - 100 = 22 and 23 - 10 = 13. It comes before the
  // source hears of the end.
  EXPECT_THAT(log, ElementsAre("b.drop slot 3 at 22,13", "a.end b from a"));
  // The enter and the first move come from the two moves over b. The last one comes from the
  // release, which asks the target once more before dropping.
  EXPECT_THAT(over_states, ElementsAre(DragState::kEnter, DragState::kMove, DragState::kMove));
  EXPECT_FALSE(desktop.dragging());
}

TEST_F(DragTest, RefusedKindDropsNowhereAndMakesNoClick) {
  accepted_kind = "magic";
  Down(15, 15);
  Move(120, 20);
  Move(15, 15);  // back over the source: leaving b
  Move(120, 20);
  log.clear();
  Up(120, 20);
  // Neither a click nor an up reaches a: the release that ends a drag is used up by it.
  EXPECT_THAT(log, ElementsAre("a.end none from a"));
  // Refusing does not stop the questions: b is still told of each enter and leave, and asked again
  // at the release.
  EXPECT_THAT(over_states, ElementsAre(DragState::kEnter, DragState::kLeave, DragState::kEnter,
                                       DragState::kMove));
}

TEST_F(DragTest, EscapeCancelsAndShortPressStaysAClick) {
  Down(15, 15);
  Move(120, 20);
  log.clear();
  InputEvent escape;
  escape.type = InputEvent::Type::kKeyDown;
  escape.key = KeyCode::kEscape;
  desktop.Dispatch(escape);
  EXPECT_THAT(log, ElementsAre("a.end none from a"));
  EXPECT_EQ(over_states.back(), DragState::kLeave);
  log.clear();
  Up(120, 20);  // the release after a cancelled drag: the pressed control's, but no click
  EXPECT_THAT(log, ElementsAre("a.up 110,10"));

  Move(15, 15);
  log.clear();
  Down(15, 15);
  Move(17, 17);
  Up(17, 17);
  EXPECT_THAT(log, ElementsAre("a.down 5,5", "a.click", "a.up 7,7"));
}

TEST_F(DragTest, PointerShapeSaysWhetherTheDropWouldBeTaken) {
  EXPECT_EQ(desktop.pointer_shape(), PointerShape::kArrow);
  Down(15, 15);
  // The pointer has moved 10 pixels, enough to drag, but a has no drag_over handler and so counts
  // as refusing.
  Move(25, 15);  // dragging over the source, which takes no drop
  EXPECT_EQ(desktop.pointer_shape(), PointerShape::kDragRefuse);
  Move(120, 20);
  EXPECT_EQ(desktop.pointer_shape(), PointerShape::kDragAccept);
  accepted_kind = "magic";
  // The answer is not kept from the enter: this move asks b again, and the changed kind turns the
  // shape to refusal.
  Move(121, 20);
  EXPECT_EQ(desktop.pointer_shape(), PointerShape::kDragRefuse);
  Up(121, 20);
  EXPECT_EQ(desktop.pointer_shape(), PointerShape::kArrow);
}

TEST_F(DragTest, DestroyedSourceEndsTheDragSilently) {
  auto source = std::make_unique<RecordingControl>(log, "source");
  form.AddChild(*source, {160, 10, 30, 30});
  // Starts the drag from code, with no press before it, so no pointer capture is involved.
  desktop.BeginDrag(*source, item);
  EXPECT_TRUE(desktop.dragging());
  // The drag must end with its source, or the desktop would keep pointing at a destroyed control.
  // The dragged object belongs to the fixture and lives on.
  source.reset();
  EXPECT_FALSE(desktop.dragging());
  Move(120, 20);
  Up(120, 20);
  // The later move over b is an ordinary one, so its drag_over handler is not called.
  EXPECT_TRUE(over_states.empty());
}

}  // namespace
}  // namespace vh
