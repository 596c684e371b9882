// Composing only the parts of the screen that changed: what is composed must be what a whole
// repaint gives, and a change of the game view must not repaint the panels beside it.
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/painter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace vh {
namespace {

// A game view under a transparent main form, a bottom panel beside the view, a panel over the
// view with two children, and a child form of the panel that lies elsewhere.
struct Screen {
  Screen() {
    desktop.SetGameView({view.data(), 640, 360, 640});
    main.SetBounds({0, 0, 640, 480});
    main.SetTransparent(true);
    bottom.SetBounds({0, 360, 640, 120});
    bottom.SetColor(5);
    bottom.AddChild(chat, {10, 10, 300, 100});
    chat.SetTransparent(false);
    chat.SetColor(6);
    chat.handlers.paint = [this](Painter& p) {
      ++chat_paints;
      p.FillRect({2, 2, 20, 8}, 7);
    };
    panel.SetBounds({500, 0, 140, 360});
    panel.SetColor(8);
    panel.SetAlwaysOnTop(true);
    panel.AddChild(a, {10, 10, 30, 30});
    panel.AddChild(b, {20, 50, 30, 30});
    a.SetTransparent(false);
    a.SetColor(9);
    a.handlers.paint = [this](Painter&) { ++panel_paints; };
    b.SetTransparent(false);
    b.SetColor(10);
    note.SetBounds({100, 100, 50, 40});
    note.SetColor(11);
    note.SetParentForm(&panel);
    note.SetAlwaysOnTop(true);
    for (Form* f : {&main, &bottom, &panel, &note}) f->Show();
    desktop.ComposeChanged();
  }
  // The frame a whole repaint gives now.
  std::vector<uint16_t> Whole() {
    desktop.Compose();
    return {desktop.frame(), desktop.frame() + kScreenWidth * kScreenHeight};
  }
  std::vector<uint16_t> Frame() const {
    return {desktop.frame(), desktop.frame() + kScreenWidth * kScreenHeight};
  }
  uint16_t At(int x, int y) const { return desktop.frame()[y * kScreenWidth + x]; }

  std::vector<uint16_t> view = std::vector<uint16_t>(640 * 360, 3);
  Desktop desktop;
  Form main{desktop}, bottom{desktop}, panel{desktop}, note{desktop};
  Control chat, a, b;
  int chat_paints = 0;
  int panel_paints = 0;
};

TEST(ComposeAreasTest, AChangedGameViewLeavesThePanelsBesideItAlone) {
  Screen s;
  const int paints = s.chat_paints;
  const int panel_paints = s.panel_paints;
  s.view[0] = 4;
  s.view[640 * 100 + 510] = 4;  // under the panel: stays covered
  s.view[640 * 120 + 120] = 4;  // under the small form inside the view: covered too
  s.view[640 * 150 + 120] = 4;  // beside it
  s.desktop.InvalidateGameView();
  s.desktop.ComposeChanged();
  EXPECT_EQ(s.chat_paints, paints);
  // The panel covers the view from top to bottom: what changed under it is not composed.
  EXPECT_EQ(s.panel_paints, panel_paints);
  EXPECT_EQ(s.At(120, 120), 11);
  EXPECT_EQ(s.At(120, 150), 4);
  EXPECT_EQ(s.At(0, 0), 4);
  EXPECT_EQ(s.At(510, 100), 8);
  EXPECT_EQ(s.At(12, 372), 7);
  EXPECT_EQ(s.Frame(), s.Whole());
}

TEST(ComposeAreasTest, WhatIsComposedIsWhatAWholeRepaintGives) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> change;
  };
  const std::vector<Case> cases = {
      {"a child's colour", [](Screen& s) { s.a.SetColor(12); }},
      {"a child moved over its sibling",
       [](Screen& s) {
         s.a.SetBounds({15, 40, 30, 30});
       }},
      {"a child hidden", [](Screen& s) { s.b.SetVisible(false); }},
      {"a child taken out", [](Screen& s) { s.panel.RemoveChild(s.a); }},
      {"a child moved to another form",
       [](Screen& s) {
         s.bottom.AddChild(s.a, {400, 20, 30, 30});
       }},
      {"a form moved",
       [](Screen& s) {
         s.note.SetBounds({200, 150, 50, 40});
       }},
      {"a parent form hidden, its child form elsewhere too", [](Screen& s) { s.panel.Hide(); }},
      {"a form sent back under the view's main form", [](Screen& s) { s.bottom.SendToBack(); }},
      {"a game view and a panel's control together",
       [](Screen& s) {
         std::fill(s.view.begin(), s.view.end(), uint16_t{2});
         s.desktop.InvalidateGameView();
         s.chat.SetColor(13);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen s;
    c.change(s);
    EXPECT_TRUE(s.desktop.dirty());
    s.desktop.ComposeChanged();
    EXPECT_FALSE(s.desktop.dirty());
    const std::vector<uint16_t> composed = s.Frame();
    EXPECT_EQ(composed, s.Whole());
  }
}

TEST(ComposeAreasTest, ManySmallChangesAreAllComposed) {
  Screen s;
  // More separate areas than are kept apart: the extra ones are merged, none is lost.
  for (int i = 0; i < 12; ++i) {
    const int x = 7 + 37 * i, y = 5 + 23 * i;
    s.view[static_cast<size_t>(y * 640 + x)] = static_cast<uint16_t>(100 + i);
    s.desktop.InvalidateArea({x, y, 1, 1});
  }
  s.desktop.ComposeChanged();
  for (int i = 0; i < 12; ++i) {
    const int x = 7 + 37 * i, y = 5 + 23 * i;
    EXPECT_EQ(s.At(x, y), 100 + i) << i;
  }
  EXPECT_EQ(s.Frame(), s.Whole());
}

}  // namespace
}  // namespace vh
