#include "ui/toolkit/edit.h"

#include "gfx/pixel_format.h"
#include "platform/cp949.h"
#include "platform/input_event.h"
#include "ui/toolkit/painter.h"

#include <algorithm>

namespace vh {
namespace {

constexpr int kTextMargin = 2;

// Loops in this class advance by this length, so it has to be at least 1.
int CharLength(const std::string& s, size_t offset) {
  return static_cast<int>(Cp949CharLength(s, offset));
}

}  // namespace

Edit::Edit(std::string name) : Control(std::move(name)) {
  set_focusable(true);
  set_wants_text_input(true);
  SetTransparent(false);
  SetColor(RGB555(31, 31, 31));
}

// The argument is a copy, so clearing text_ is harmless even when the caller passes text(). Going
// through Insert applies the length limit, drops control characters and leaves the caret at the
// end.
void Edit::SetText(std::string text) {
  text_.clear();
  caret_ = 0;
  ime_.Drop();
  Insert(text);
  Invalidate();
}

// A negative limit becomes 0, which means none. Text already present is not cut.
void Edit::set_max_length(int bytes) {
  max_length_ = std::max(bytes, 0);
}

void Edit::set_password_char(char c) {
  password_char_ = c;
  Invalidate();
}

void Edit::SetTextColor(uint16_t color) {
  text_color_ = color;
  Invalidate();
}

// Walks from the start, since a byte alone does not tell whether it is the second half of a
// character. With characters of 1, 2 and 1 bytes, offset 3 gives 1; offset 0 gives 0.
int Edit::PreviousBoundary(int offset) const {
  int at = 0;
  while (at < static_cast<int>(text_.size())) {
    const int next = at + CharLength(text_, static_cast<size_t>(at));
    if (next >= offset) break;
    at = next;
  }
  return std::min(at, offset);
}

int Edit::NextBoundary(int offset) const {
  if (offset >= static_cast<int>(text_.size())) return offset;
  return offset + CharLength(text_, static_cast<size_t>(offset));
}

void Edit::Insert(const std::string& cp949) {
  for (size_t i = 0; i < cp949.size();) {
    const int length = CharLength(cp949, i);
    const auto first = static_cast<uint8_t>(cp949[i]);
    const bool control = length == 1 && (first < 0x20 || first == 0x7F);
    // Each character is judged alone. With a limit of 4 and 3 bytes present, a two-byte character
    // is skipped (5 > 4), but a single-byte one after it still fits.
    const bool fits = max_length_ == 0 || static_cast<int>(text_.size()) + length <= max_length_;
    if (!control && fits) {
      text_.insert(static_cast<size_t>(caret_), cp949, i, static_cast<size_t>(length));
      caret_ += length;
    }
    i += static_cast<size_t>(length);
  }
  Invalidate();
}

void Edit::OnMouseDown(const MouseEvent& e) {
  ime_.PointerPressed();
  SetFocus();
  Control::OnMouseDown(e);
}

void Edit::OnKeyDown(KeyEvent& e) {
  std::string commit;
  if (ime_.EnterCommits(e.key, InputRound(), commit)) {
    Insert(commit);
    e.handled = true;
    return;
  }
  Control::OnKeyDown(e);
  if (e.handled) return;
  switch (e.key) {
    case KeyCode::kLeft:
      caret_ = PreviousBoundary(caret_);
      break;
    case KeyCode::kRight:
      caret_ = NextBoundary(caret_);
      break;
    case KeyCode::kHome:
      caret_ = 0;
      break;
    case KeyCode::kEnd:
      caret_ = static_cast<int>(text_.size());
      break;
    case KeyCode::kDelete:
      text_.erase(static_cast<size_t>(caret_), static_cast<size_t>(NextBoundary(caret_) - caret_));
      break;
    default:
      return;
  }
  Invalidate();
}

void Edit::OnKeyUp(KeyEvent& e) {
  ime_.KeyUp(e.key);
  Control::OnKeyUp(e);
}

void Edit::OnKeyPress(KeyPressEvent& e) {
  // The Enter that only committed a composition makes no character either.
  if (ime_.SwallowsPress(e.ch)) {
    e.handled = true;
    return;
  }
  Control::OnKeyPress(e);
  if (e.handled || e.ch != '\b' || caret_ == 0) return;
  // Backspace removes a whole character: with a two-byte character before caret 3, bytes 1 and 2
  // go and the caret becomes 1.
  const int from = PreviousBoundary(caret_);
  text_.erase(static_cast<size_t>(from), static_cast<size_t>(caret_ - from));
  caret_ = from;
  Invalidate();
}

void Edit::OnText(const std::string& cp949) {
  // TakeCommit decides whether this text is inserted; the base class is told either way.
  if (ime_.TakeCommit(cp949, InputRound())) Insert(cp949);
  Control::OnText(cp949);
}

void Edit::OnComposition(const std::string& cp949) {
  if (!ime_.Update(cp949)) return;
  Invalidate();
  Control::OnComposition(cp949);
}

void Edit::OnBlur() {
  // What was being composed stays as text: moving the focus loses nothing typed.
  if (!ime_.empty()) {
    const std::string composed = ime_.text();
    ime_.Reset();
    Insert(composed);
  }
  ime_.Reset();
  Control::OnBlur();
}

// One mask character per character, not per byte: two double-byte characters and a digit, 5 bytes,
// show as three.
std::string Edit::Shown(const std::string& cp949) const {
  if (password_char_ == 0) return cp949;
  std::string stars;
  for (size_t i = 0; i < cp949.size(); i += static_cast<size_t>(CharLength(cp949, i))) {
    stars.push_back(password_char_);
  }
  return stars;
}

void Edit::OnPaint(Painter& painter) {
  const std::string before = Shown(text_.substr(0, static_cast<size_t>(caret_)));
  const std::string composing = Shown(ime_.text());
  const std::string after = Shown(text_.substr(static_cast<size_t>(caret_)));
  const Font& f = font();
  const int before_width = painter.MeasureText(f, before).width;
  const int composing_width = painter.MeasureText(f, composing).width;
  const int caret_x = kTextMargin + before_width + composing_width;
  // Keep the caret inside the box by scrolling the text sideways.
  const int right_limit = std::max(width() - kTextMargin - 1, kTextMargin);
  // In a box 100 wide right_limit is 97, so a caret at 130 gives a scroll of 33 and is drawn at
  // 97.
  if (caret_x - scroll_ > right_limit) scroll_ = caret_x - right_limit;
  // The opposite case: a caret at 40 with a scroll of 60 would lie left of the box, so the scroll
  // drops to 38.
  if (caret_x - scroll_ < kTextMargin) scroll_ = std::max(caret_x - kTextMargin, 0);
  const int line_height = std::max(painter.MeasureText(f, "Ag").height, f.height);
  const int y = (height() - line_height) / 2;
  int x = kTextMargin - scroll_;
  painter.DrawText(x, y, f, before, text_color_);
  x += before_width;
  if (!composing.empty()) {
    painter.DrawText(x, y, f, composing, text_color_);
    painter.HLine(x, y + line_height - 1, composing_width, text_color_);
    x += composing_width;
  }
  painter.DrawText(x, y, f, after, text_color_);
  if (HasFocus()) painter.VLine(caret_x - scroll_, y, line_height, text_color_);
  Control::OnPaint(painter);
}

}  // namespace vh
