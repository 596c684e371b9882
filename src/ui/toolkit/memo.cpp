#include "ui/toolkit/memo.h"

#include "gfx/pixel_format.h"
#include "platform/cp949.h"
#include "platform/input_event.h"
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/painter.h"

#include <algorithm>

namespace vh {

namespace {

bool IsCrLfAt(const std::string& s, size_t offset) {
  // A CR as the last byte has no partner and does not count as a break here.
  return offset + 1 < s.size() && s[offset] == '\r' && s[offset + 1] == '\n';
}

// Lone CRs and LFs become CR LF, so that every line break is one.
std::string NormaliseBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The pair is tested before the single characters, or one CR LF would become two breaks. A CR
    // followed by CR LF gives two.
    if (IsCrLfAt(text, i)) {
      out += "\r\n";
      ++i;
    } else if (text[i] == '\r' || text[i] == '\n') {
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

Memo::Memo(std::string name) : Control(std::move(name)) {
  set_focusable(true);
  set_wants_text_input(true);
  SetTransparent(false);
  SetColor(RGB555(31, 31, 31));
  bar_.set_name(this->name() + ".ScrollBar");
  bar_.SetVisible(false);
  bar_.on_scroll = [this](int top) { SetTopRow(top); };
  AddChild(bar_);
}

// --- Text ---------------------------------------------------------------------------------

void Memo::SetText(std::string text) {
  // The old text goes first and the caret returns to 0, because Insert works at the caret and
  // counts the present length against the limit. The new text thus obeys the same limit and
  // control-character filter as typing.
  text_.clear();
  caret_ = 0;
  ime_.Drop();
  Insert(NormaliseBreaks(text));
  // Insert leaves the caret behind the new text and may have scrolled there, so caret and view are
  // put back to the start before the second TextChanged lays out again.
  caret_ = 0;
  column_x_ = -1;
  top_row_ = 0;
  TextChanged();
}

std::vector<std::string> Memo::Lines() const {
  // Starting with one line makes an empty text one empty line, and a break at the very end adds an
  // empty last line.
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text_.size(); ++i) {
    if (IsCrLfAt(text_, i)) {
      lines.emplace_back();
      ++i;
    } else {
      lines.back() += text_[i];
    }
  }
  return lines;
}

void Memo::SetReadOnly(bool read_only) {
  read_only_ = read_only;
  set_wants_text_input(!read_only);
  // A composition that was open is discarded, not inserted.
  if (read_only) ime_.Reset();
  Invalidate();
}

void Memo::set_max_length(int bytes) {
  // 0 means no limit. Text already present is not shortened; the limit is applied in Insert.
  max_length_ = std::max(bytes, 0);
}

void Memo::SetTextColor(uint16_t color) {
  text_color_ = color;
  Invalidate();
}

// Inserts at the caret what fits of the text, character by character: a CR LF goes in whole or
// not at all, other control characters are dropped.
void Memo::Insert(const std::string& cp949) {
  for (size_t i = 0; i < cp949.size();) {
    const bool line_break = IsCrLfAt(cp949, i);
    const size_t length = line_break ? 2 : Cp949CharLength(cp949, i);
    const auto first = static_cast<unsigned char>(cp949[i]);
    const bool control = !line_break && length == 1 && (first < 0x20 || first == 0x7F);
    // The limit counts bytes, and a break takes two: with 9 of 10 bytes used, a two-byte character
    // or a break does not fit.
    const bool fits = max_length_ == 0 || text_.size() + length <= static_cast<size_t>(max_length_);
    if (!control && fits) {
      text_.insert(static_cast<size_t>(caret_), cp949, i, length);
      caret_ += static_cast<int>(length);
    }
    i += length;
  }
  // An edit ends a run of vertical moves, so the remembered column is forgotten.
  column_x_ = -1;
  TextChanged();
}

void Memo::EraseRange(int from, int to) {
  // An empty range changes nothing, which covers Delete at the end of the text, where NextBoundary
  // returns the offset it was given.
  if (to <= from) return;
  text_.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
  caret_ = from;
  column_x_ = -1;
  TextChanged();
}

void Memo::TextChanged() {
  // Must come before the scroll, which lays the text out again and would otherwise use the old
  // rows.
  layout_valid_ = false;
  ScrollCaretIntoView();
  Invalidate();
}

int Memo::PreviousBoundary(int offset) const {
  if (offset >= 2 && IsCrLfAt(text_, static_cast<size_t>(offset - 2))) return offset - 2;
  int at = 0;
  // Walks from the start of the text, because in code page 949 a second byte can look like a first
  // byte or a plain letter, so stepping back a byte at a time cannot tell where a character
  // begins.
  while (at < static_cast<int>(text_.size())) {
    const int next = NextBoundary(at);
    if (next >= offset) break;
    at = next;
  }
  return std::min(at, offset);
}

int Memo::NextBoundary(int offset) const {
  if (offset >= static_cast<int>(text_.size())) return offset;
  if (IsCrLfAt(text_, static_cast<size_t>(offset))) return offset + 2;
  return offset + static_cast<int>(Cp949CharLength(text_, static_cast<size_t>(offset)));
}

// --- Layout -------------------------------------------------------------------------------

TextRenderer& Memo::Renderer() const {
  const Desktop* desktop = GetDesktop();
  // Without a desktop the null renderer stands in, so text can be set and laid out before the memo
  // is placed in a tree.
  return desktop != nullptr ? desktop->text_renderer() : NullTextRenderer::Instance();
}

int Memo::RowHeight() const {
  // Never less than 1, since VisibleRows and the click position divide by it.
  return std::max(Renderer().Measure(font(), "Ag").height, std::max(font().height, 1));
}

int Memo::VisibleRows() const {
  return std::max(height() - 2 * kTextMargin, 0) / RowHeight();
}

int Memo::TextWidth() const {
  return width() - 2 * kTextMargin - (bar_.visible() ? ScrollBar::kWidth : 0);
}

void Memo::EnsureLayout() {
  TextRenderer& renderer = Renderer();
  // The rows are reused while the text, width, font and renderer are those they were wrapped with;
  // a move to another desktop can change the renderer.
  if (layout_valid_ && laid_width_ == width() && laid_font_ == font() &&
      laid_renderer_ == &renderer) {
    return;
  }
  // Wrapped to the whole width first; when that needs more rows than fit, again beside the
  // scroll bar.
  const int full = width() - 2 * kTextMargin;
  WrapText(text_, full, renderer, font(), rows_);
  const int visible = VisibleRows();
  const bool needs_bar = static_cast<int>(rows_.size()) > visible;
  // needs_bar keeps the answer of the first wrap, so the bar cannot switch back and forth between
  // the two widths.
  if (needs_bar) WrapText(text_, full - ScrollBar::kWidth, renderer, font(), rows_);
  layout_valid_ = true;
  laid_width_ = width();
  laid_font_ = font();
  laid_renderer_ = &renderer;
  bar_.SetBounds({width() - ScrollBar::kWidth, 0, ScrollBar::kWidth, height()});
  bar_.SetRange(static_cast<int>(rows_.size()), std::max(visible, 1));
  bar_.SetVisible(needs_bar);
  // The new wrapping may have fewer rows than before, so the old top is clamped to them and passed
  // to the bar.
  SetTopRow(top_row_);
}

const std::vector<TextRow>& Memo::rows() {
  EnsureLayout();
  return rows_;
}

int Memo::RowCount() {
  return static_cast<int>(rows().size());
}

int Memo::CaretRow() {
  EnsureLayout();
  // The last row starting at or before the caret: at a soft break the caret begins the next
  // row, at a line's end it ends its own.
  int row = 0;
  // For rows 0 to 5 and 5 to 9, a soft break, caret 5 belongs to the second row. With a CR LF
  // between them the second row starts at 7, and caret 5 stays on the first.
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].start <= caret_) row = static_cast<int>(i);
  }
  return row;
}

void Memo::SetTopRow(int row) {
  // Uses rows_ as they stand and does not lay out, because EnsureLayout itself calls this.
  const int top = std::clamp(row, 0, std::max(static_cast<int>(rows_.size()) - VisibleRows(), 0));
  // Set before the early return: after a new layout the bar's range may differ even when the top
  // row does not.
  bar_.SetPosition(top);
  if (top == top_row_) return;
  top_row_ = top;
  Invalidate();
}

void Memo::ScrollCaretIntoView() {
  const int row = CaretRow();
  const int visible = std::max(VisibleRows(), 1);
  if (row < top_row_) {
    SetTopRow(row);
  } else if (row >= top_row_ + visible) {
    // Moves the least that shows the row at the bottom: row 9 with 6 visible rows gives top 4.
    SetTopRow(row - visible + 1);
  }
}

int Memo::CaretX(int row) {
  // The row index must come from the current layout; neither this nor OffsetInRow checks it.
  const TextRow& r = rows_[static_cast<size_t>(row)];
  return RowWidth(text_, r.start, std::clamp(caret_, r.start, r.end), Renderer(), font());
}

int Memo::OffsetInRow(int row, int x) {
  const TextRow& r = rows_[static_cast<size_t>(row)];
  // A row broken softly ends before its last character: the offset after it starts the next.
  const bool soft = static_cast<size_t>(row) + 1 < rows_.size() &&
                    rows_[static_cast<size_t>(row) + 1].start == r.end;
  // Stopping one character early keeps the caret on the row that was asked for; at the end offset
  // CaretRow would place it at the start of the next row.
  const int last = soft ? PreviousBoundary(r.end) : r.end;
  int at = r.start;
  int left = 0;
  while (at < last) {
    const int next = NextBoundary(at);
    const int w = RowWidth(text_, at, next, Renderer(), font());
    // The nearer side of a character wins: for one 7 pixels wide starting at 10, x 13 puts the
    // caret before it and x 14 after it.
    if (x < left + (w + 1) / 2) break;
    left += w;
    at = next;
  }
  return at;
}

// --- Caret --------------------------------------------------------------------------------

void Memo::SetCaret(int offset) {
  const int clamped = std::clamp(offset, 0, static_cast<int>(text_.size()));
  // Onto a character boundary, never inside a CR LF.
  int at = 0;
  while (at < clamped) {
    const int next = NextBoundary(at);
    // An offset in the middle of a two-byte character or a CR LF falls back to its start.
    if (next > clamped) break;
    at = next;
  }
  MoveCaret(at);
}

void Memo::MoveCaret(int offset, bool keep_column) {
  caret_ = offset;
  // Only vertical moves keep the column; other moves make the next Up or Down measure it afresh.
  if (!keep_column) column_x_ = -1;
  ScrollCaretIntoView();
  Invalidate();
}

void Memo::MoveRows(int delta) {
  const int row = CaretRow();
  // Measured on the first of several vertical moves and then kept: from x 80 through a row only 30
  // wide, the caret returns to about 80 on the next long row.
  if (column_x_ < 0) column_x_ = CaretX(row);
  const int target = std::clamp(row + delta, 0, static_cast<int>(rows_.size()) - 1);
  MoveCaret(OffsetInRow(target, column_x_), true);
}

// --- Input --------------------------------------------------------------------------------

void Memo::OnMouseDown(const MouseEvent& e) {
  // Done for every button, not just the one that moves the caret.
  ime_.PointerPressed();
  if (e.button == MouseButton::kLeft) {
    EnsureLayout();
    // A click 30 pixels below the margin with 14-pixel rows is 2 rows down, so row 6 when the top
    // is 4. Clicks below the text land on the last row.
    const int row = std::clamp(top_row_ + (e.y - kTextMargin) / RowHeight(), 0,
                               static_cast<int>(rows_.size()) - 1);
    MoveCaret(OffsetInRow(row, e.x - kTextMargin));
  }
  Control::OnMouseDown(e);
}

void Memo::OnMouseWheel(const MouseEvent& e, int delta) {
  EnsureLayout();
  SetTopRow(top_row_ - delta * ScrollBar::kWheelLines);
  Control::OnMouseWheel(e, delta);
}

void Memo::OnKeyDown(KeyEvent& e) {
  std::string commit;
  if (!read_only_ && ime_.EnterCommits(e.key, InputRound(), commit)) {
    Insert(commit);
    e.handled = true;
    return;
  }
  Control::OnKeyDown(e);
  if (e.handled) return;
  const bool ctrl = (e.shift & kCtrl) != 0;
  const int page = std::max(VisibleRows() - 1, 1);
  switch (e.key) {
    case KeyCode::kLeft:
      MoveCaret(PreviousBoundary(caret_));
      break;
    case KeyCode::kRight:
      MoveCaret(NextBoundary(caret_));
      break;
    case KeyCode::kUp:
      MoveRows(-1);
      break;
    case KeyCode::kDown:
      MoveRows(1);
      break;
    case KeyCode::kPageUp:
      MoveRows(-page);
      break;
    case KeyCode::kPageDown:
      MoveRows(page);
      break;
    case KeyCode::kHome:
      MoveCaret(ctrl ? 0 : rows_[static_cast<size_t>(CaretRow())].start);
      break;
    case KeyCode::kEnd:
      if (ctrl) {
        MoveCaret(static_cast<int>(text_.size()));
      } else {
        const int row = CaretRow();
        MoveCaret(
            OffsetInRow(row, RowWidth(text_, rows_[static_cast<size_t>(row)].start,
                                      rows_[static_cast<size_t>(row)].end, Renderer(), font()) +
                                 1));
      }
      break;
    case KeyCode::kDelete:
      if (!read_only_) EraseRange(caret_, NextBoundary(caret_));
      break;
    default:
      break;
  }
}

void Memo::OnKeyUp(KeyEvent& e) {
  ime_.KeyUp(e.key);
  Control::OnKeyUp(e);
}

void Memo::OnKeyPress(KeyPressEvent& e) {
  // Asked before the base class, so the character of an Enter that only committed reaches no
  // handler and adds no break.
  if (ime_.SwallowsPress(e.ch)) {
    e.handled = true;
    return;
  }
  Control::OnKeyPress(e);
  if (e.handled || read_only_) return;
  // Backspace is handled as a character, while Delete is handled as a key. PreviousBoundary makes
  // it remove a whole two-byte character or a whole CR LF.
  if (e.ch == '\b' && caret_ > 0) EraseRange(PreviousBoundary(caret_), caret_);
  if (e.ch == '\r') Insert("\r\n");
}

void Memo::OnText(const std::string& cp949) {
  // TakeCommit comes first so that the composition state is updated even when the memo is
  // read-only. The base class gets the text whether or not it was inserted.
  if (ime_.TakeCommit(cp949, InputRound()) && !read_only_) Insert(cp949);
  Control::OnText(cp949);
}

void Memo::OnComposition(const std::string& cp949) {
  // An unchanged composition causes no repaint and is not passed on.
  if (read_only_ || !ime_.Update(cp949)) return;
  Invalidate();
  Control::OnComposition(cp949);
}

void Memo::OnBlur() {
  // What was being composed stays as text: moving the focus loses nothing typed.
  if (!ime_.empty()) {
    const std::string composed = ime_.text();
    ime_.Reset();
    Insert(composed);
  }
  ime_.Reset();
  Control::OnBlur();
}

// --- Painting -----------------------------------------------------------------------------

void Memo::OnPaint(Painter& painter) {
  EnsureLayout();
  // Leaves the scroll bar's strip out. TextWidth depends on whether the bar is visible, which
  // EnsureLayout has settled above.
  Painter area = painter.Clipped({0, 0, kTextMargin + TextWidth() + kTextMargin, height()});
  TextRenderer& renderer = Renderer();
  const Font& f = font();
  const int row_height = RowHeight();
  const int caret_row = CaretRow();
  const bool focused = HasFocus();
  const std::string_view all = text_;
  // One row more than fits whole, for the part of a row left at the bottom.
  const int last = std::min(static_cast<int>(rows_.size()), top_row_ + VisibleRows() + 1);
  for (int r = top_row_; r < last; ++r) {
    const TextRow& row = rows_[static_cast<size_t>(r)];
    const int y = kTextMargin + (r - top_row_) * row_height;
    if (r != caret_row) {
      area.DrawText(
          kTextMargin, y, f,
          all.substr(static_cast<size_t>(row.start), static_cast<size_t>(row.end - row.start)),
          text_color_);
      continue;
    }
    // The caret's row: the text before the caret, the composition, the rest.
    const int caret = std::clamp(caret_, row.start, row.end);
    int x = kTextMargin;
    area.DrawText(
        x, y, f, all.substr(static_cast<size_t>(row.start), static_cast<size_t>(caret - row.start)),
        text_color_);
    x += RowWidth(text_, row.start, caret, renderer, f);
    const std::string& composing = ime_.text();
    if (!composing.empty()) {
      const int w = RowWidth(composing, 0, static_cast<int>(composing.size()), renderer, f);
      area.DrawText(x, y, f, composing, text_color_);
      area.HLine(x, y + row_height - 1, w, text_color_);
      // The composition is not part of the wrapped rows, so it pushes the rest of the row to the
      // right, and the clip cuts off what runs over.
      x += w;
    }
    // The caret stands after the composition: with 40 pixels of text before it and 12 of
    // composition, it is drawn 52 pixels from the margin.
    const int caret_x = x;
    area.DrawText(x, y, f,
                  all.substr(static_cast<size_t>(caret), static_cast<size_t>(row.end - caret)),
                  text_color_);
    if (focused) area.VLine(caret_x, y, row_height, text_color_);
  }
  Control::OnPaint(painter);
}

}  // namespace vh
