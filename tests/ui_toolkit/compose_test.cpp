/*
 * Tests how the desktop builds its frame from the game view, the forms and their controls. Each of
 * them is painted in its own small colour number, so a single pixel tells what lies uppermost
 * there, and 0 is the bare desktop. Changes to forms and controls reach the frame only through
 * Compose, so the tests call it again before reading pixels. It also clears the dirty mark that
 * visible changes set.
 */
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/painter.h"

#include <gtest/gtest.h>

#include <vector>

namespace vh {
namespace {

// The frame is stored row by row. Nothing checks x and y, so they must lie on the screen.
uint16_t PixelAt(const Desktop& desktop, int x, int y) {
  return desktop.frame()[y * kScreenWidth + x];
}

// The vector owns the form, and the returned reference stays valid as the vector grows because the
// form has its own allocation. Callers declare the desktop before the vector, so the forms are
// destroyed first.
Form& MakeForm(Desktop& desktop, std::vector<std::unique_ptr<Form>>& keep, Rect bounds,
               uint16_t color) {
  keep.push_back(std::make_unique<Form>(desktop));
  Form& form = *keep.back();
  form.SetBounds(bounds);
  form.SetColor(color);
  return form;
}

TEST(ComposeTest, FormsStackInZOrderWithAlwaysOnTopAbove) {
  Desktop desktop;
  std::vector<std::unique_ptr<Form>> forms;
  Form& main = MakeForm(desktop, forms, {0, 0, 640, 480}, 1);
  Form& top = MakeForm(desktop, forms, {10, 10, 20, 20}, 2);
  Form& a = MakeForm(desktop, forms, {15, 15, 20, 20}, 3);
  Form& b = MakeForm(desktop, forms, {20, 20, 20, 20}, 4);
  top.SetAlwaysOnTop(true);
  main.Show();
  top.Show();
  a.Show();
  b.Show();  // shown last, but below the always-on-top form
  desktop.Compose();
  EXPECT_EQ(PixelAt(desktop, 0, 0), 1);
  EXPECT_EQ(PixelAt(desktop, 12, 12), 2);
  // Bounds are left, top, width and height: the top form covers 10 to 29, a 15 to 34 and b 20 to
  // 39 on both axes, so all three meet at this point.
  EXPECT_EQ(PixelAt(desktop, 25, 25), 2);  // top over b over a
  EXPECT_EQ(PixelAt(desktop, 32, 32), 4);  // b over a
  EXPECT_EQ(PixelAt(desktop, 33, 16), 3);

  a.BringToFront();
  desktop.Compose();
  EXPECT_EQ(PixelAt(desktop, 32, 32), 3);
  EXPECT_EQ(PixelAt(desktop, 25, 25), 2);

  main.BringToFront();  // the main form now covers a and b, not the always-on-top one
  desktop.Compose();
  EXPECT_EQ(PixelAt(desktop, 32, 32), 1);
  EXPECT_EQ(PixelAt(desktop, 12, 12), 2);

  top.Hide();
  desktop.Compose();
  EXPECT_EQ(PixelAt(desktop, 12, 12), 1);
}

TEST(ComposeTest, ChildFormsShowOnlyWithTheirParent) {
  Desktop desktop;
  std::vector<std::unique_ptr<Form>> forms;
  Form& main = MakeForm(desktop, forms, {0, 0, 640, 480}, 1);
  Form& panel = MakeForm(desktop, forms, {0, 0, 50, 50}, 2);
  panel.SetParentForm(&main);
  panel.SetAlwaysOnTop(true);
  panel.Show();
  // Show on a child of a hidden form takes effect once the parent is shown, without a second call.
  EXPECT_FALSE(panel.IsShowing());
  main.Show();
  EXPECT_TRUE(panel.IsShowing());
  desktop.Compose();
  EXPECT_EQ(PixelAt(desktop, 5, 5), 2);
  main.Hide();
  desktop.Compose();
  EXPECT_EQ(PixelAt(desktop, 5, 5), 0);
  main.SetParentForm(&panel);  // would make a cycle: refused
  EXPECT_EQ(main.parent_form(), nullptr);
}

TEST(ComposeTest, ChildrenAreClippedToTheirParents) {
  Desktop desktop;
  Form form(desktop);
  form.SetBounds({100, 100, 40, 30});
  form.SetColor(1);
  Control panel;
  panel.SetTransparent(false);
  panel.SetColor(2);
  form.AddChild(panel, {30, 20, 20, 20});  // sticks out right and bottom
  Control inner;
  inner.SetTransparent(false);
  inner.SetColor(3);
  panel.AddChild(inner, {-5, -5, 8, 8});  // sticks out of panel's top-left
  Control painted;                        // paints far outside itself
  painted.handlers.paint = [](Painter& p) { p.FillRect({-50, -50, 200, 200}, 4); };
  form.AddChild(painted, {0, 0, 5, 5});
  form.Show();
  desktop.Compose();

  // The panel starts at 130, 120 and would reach 149, 139, but the form ends at 139, 129. The
  // inner control starts at 125, 115, so only its part from 130, 120 to 132, 122 is left.
  EXPECT_EQ(PixelAt(desktop, 134, 124), 2);
  EXPECT_EQ(PixelAt(desktop, 139, 129), 2);
  EXPECT_EQ(PixelAt(desktop, 140, 125), 0);  // outside the form
  EXPECT_EQ(PixelAt(desktop, 135, 130), 0);
  EXPECT_EQ(PixelAt(desktop, 130, 120), 3);  // inner, inside panel
  EXPECT_EQ(PixelAt(desktop, 132, 122), 3);
  EXPECT_EQ(PixelAt(desktop, 129, 119), 1);  // inner outside panel: cut off
  EXPECT_EQ(PixelAt(desktop, 104, 104), 4);
  // The paint handler fills far more, but its output is clipped to the control's 5 by 5 pixels,
  // which end at 104, 104.
  EXPECT_EQ(PixelAt(desktop, 105, 105), 1);
  EXPECT_EQ(PixelAt(desktop, 99, 99), 0);

  inner.SetVisible(false);
  desktop.Compose();
  EXPECT_EQ(PixelAt(desktop, 130, 120), 2);
}

TEST(ComposeTest, GameViewLiesUnderTheForms) {
  Desktop desktop;
  std::vector<uint16_t> view(640 * 360, 9);
  desktop.SetGameView({view.data(), 640, 360, 640});
  Form main(desktop);
  main.SetBounds({0, 0, 640, 480});
  main.SetTransparent(true);  // the view shows through the main form
  Form bottom(desktop);
  bottom.SetBounds({0, 360, 640, 120});
  bottom.SetColor(5);
  main.Show();
  bottom.Show();
  desktop.Compose();
  EXPECT_EQ(PixelAt(desktop, 0, 0), 9);
  EXPECT_EQ(PixelAt(desktop, 639, 359), 9);
  EXPECT_EQ(PixelAt(desktop, 0, 360), 5);

  // The desktop reads the caller's buffer at each Compose instead of a copy, so the buffer must
  // stay alive while it is set. A write to it goes unnoticed until InvalidateGameView is called.
  view[0] = 7;
  desktop.InvalidateGameView();
  EXPECT_TRUE(desktop.dirty());
  desktop.Compose();
  EXPECT_FALSE(desktop.dirty());
  EXPECT_EQ(PixelAt(desktop, 0, 0), 7);

  desktop.SetGameView({});
  desktop.Compose();
  EXPECT_EQ(PixelAt(desktop, 0, 0), 0);
}

TEST(ComposeTest, OnlyShowingControlsInvalidate) {
  Desktop desktop;
  Form form(desktop);
  Control label;
  form.AddChild(label, {0, 0, 10, 10});
  // This clears the initial dirty mark, so the next check sees only what the colour change does.
  desktop.Compose();
  label.SetColor(3);  // form hidden: nothing to redraw
  EXPECT_FALSE(desktop.dirty());
  form.Show();
  EXPECT_TRUE(desktop.dirty());
  desktop.Compose();
  label.SetColor(4);
  EXPECT_TRUE(desktop.dirty());
  desktop.Compose();
  label.SetVisible(false);  // hiding must redraw what it covered
  EXPECT_TRUE(desktop.dirty());
  desktop.Compose();
  label.SetColor(5);
  EXPECT_FALSE(desktop.dirty());
}

TEST(ComposeTest, DestroyedControlsLeaveTheTree) {
  Desktop desktop;
  auto form = std::make_unique<Form>(desktop);
  form->SetBounds({0, 0, 10, 10});
  form->SetColor(1);
  // Declared outside the block, this control outlives the form, while the child below is destroyed
  // before it. Both orders must work, since the form does not own its children.
  Control survivor;
  {
    Control child;
    child.SetTransparent(false);
    child.SetColor(2);
    form->AddChild(child, {0, 0, 5, 5});
    form->AddChild(survivor, {5, 5, 5, 5});
    form->Show();
    desktop.Compose();
    EXPECT_EQ(PixelAt(desktop, 1, 1), 2);
  }
  // The child removed itself from the form when it was destroyed, so the next Compose does not
  // touch it.
  EXPECT_EQ(form->children().size(), 1u);
  desktop.Compose();
  EXPECT_EQ(PixelAt(desktop, 1, 1), 1);
  form.reset();
  // The form clears the parent of its remaining children as it goes; otherwise the survivor would
  // keep a dangling pointer.
  EXPECT_EQ(survivor.parent(), nullptr);
  EXPECT_TRUE(desktop.forms().empty());
  desktop.Compose();
  EXPECT_EQ(PixelAt(desktop, 1, 1), 0);
}

}  // namespace
}  // namespace vh
