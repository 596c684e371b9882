#pragma once
// A multi-line edit box holding code page 949 text whose lines are separated by CR LF.
//
// Usage:
//   Memo MemoSend{"MemoSend"};
//   MemoSend.set_max_length(1024);   // bytes of code page 949 text, never half a character
//   form.AddChild(MemoSend, {320, 171, 281, 145});
//   ... MemoSend.text() ...          // "first line\r\nsecond line"
//   Memo MemoNotice{"MemoNotice"};
//   MemoNotice.SetReadOnly(true);
//   MemoNotice.SetText(text);
// The text is wrapped at the box's width (after the last blank that fits, or inside a word
// wider than a row). The caret moves with Left, Right, Up, Down, Home and End (the row's ends;
// with Ctrl the text's), PageUp and PageDown, and goes where the box is clicked. Editable, it
// takes typed text and the input method's text at the caret, Enter as CR LF, Backspace and
// Delete (a CR LF goes as one); read-only, the keys only move the caret. The input method's
// open composition is drawn in place at the caret, underlined, and Enter while composing only
// commits it (ImeComposition). A scroll bar shows when there are more rows than fit; the wheel
// scrolls. Key handlers bound in `handlers` run first and may set handled.
#include "gfx/pixel_format.h"
#include "ui/toolkit/control.h"
#include "ui/toolkit/ime_composition.h"
#include "ui/toolkit/scroll_bar.h"
#include "ui/toolkit/text_wrap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vh {

class Painter;
class TextRenderer;

class Memo : public Control {
 public:
  static constexpr int kTextMargin = 2;

  explicit Memo(std::string name = {});

  const std::string& text() const { return text_; }
  // Replaces the text (cut to max_length, never inside a character), the caret and the view
  // at its start, the composition dropped.
  void SetText(std::string text);
  // The lines between the CR LFs (a text ending in CR LF has an empty last line).
  std::vector<std::string> Lines() const;
  bool read_only() const { return read_only_; }
  void SetReadOnly(bool read_only);
  // In bytes of code page 949 text, CR LF counting two; 0 means no limit.
  int max_length() const { return max_length_; }
  void set_max_length(int bytes);
  uint16_t text_color() const { return text_color_; }
  void SetTextColor(uint16_t color);

  // Byte offset of the caret; always on a character boundary, never inside a CR LF.
  int caret() const { return caret_; }
  void SetCaret(int offset);
  const std::string& composition() const { return ime_.text(); }

  // Rows after wrapping, and the first row in view.
  int RowCount();
  const std::vector<TextRow>& rows();
  int top_row() const { return top_row_; }
  void SetTopRow(int row);
  int RowHeight() const;
  int VisibleRows() const;
  // The row the caret is on.
  int CaretRow();
  const ScrollBar& scroll_bar() const { return bar_; }

  void OnPaint(Painter& painter) override;
  void OnMouseDown(const MouseEvent& e) override;
  void OnMouseWheel(const MouseEvent& e, int delta) override;
  void OnKeyDown(KeyEvent& e) override;
  void OnKeyUp(KeyEvent& e) override;
  void OnKeyPress(KeyPressEvent& e) override;
  void OnText(const std::string& cp949) override;
  void OnComposition(const std::string& cp949) override;
  void OnBlur() override;

 private:
  TextRenderer& Renderer() const;
  // Wraps again when the text, the width, the font or the renderer changed.
  void EnsureLayout();
  void TextChanged();
  void Insert(const std::string& cp949);
  void EraseRange(int from, int to);
  int PreviousBoundary(int offset) const;
  int NextBoundary(int offset) const;
  // The offset in row nearest to the x position (text area coordinates).
  int OffsetInRow(int row, int x);
  int CaretX(int row);
  void MoveCaret(int offset, bool keep_column = false);
  void MoveRows(int delta);
  void ScrollCaretIntoView();
  int TextWidth() const;

  std::string text_;
  ImeComposition ime_;
  ScrollBar bar_;
  std::vector<TextRow> rows_;
  bool layout_valid_ = false;
  int laid_width_ = -1;
  Font laid_font_;
  const TextRenderer* laid_renderer_ = nullptr;
  bool read_only_ = false;
  int max_length_ = 0;
  uint16_t text_color_ = RGB555(0, 0, 0);
  int caret_ = 0;
  int top_row_ = 0;
  int column_x_ = -1;  // the x that Up and Down keep, -1 when the caret moved otherwise
};

}  // namespace vh
