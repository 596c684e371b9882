#pragma once
#include "gfx/pixel_format.h"
#include "ui/toolkit/control.h"
#include "ui/toolkit/ime_composition.h"

#include <cstdint>
#include <string>

namespace vh {

class Painter;

// A one-line edit box holding code page 949 text.
//
// Usage:
//   Edit EdChat{"EdChat"};
//   EdChat.set_max_length(44);                         // bytes, never half a character
//   EdChat.handlers.key_down = [this](KeyEvent& e) { ... e.handled = true; };
//   form.AddChild(EdChat, {140, 96, 292, 19});
//
// Keys: a key-down handler bound in `handlers` runs first and may set handled, which keeps the key
// from the edit's own handling (Left, Right, Home, End, Delete move or delete by character).
// Key presses likewise: the bound handler (the panels' key press filter) runs first; Backspace
// then deletes the character before the caret; other control characters do nothing. Text
// comes from the input method (OnText) and is inserted at the caret, cut at max_length bytes
// without ever splitting a two-byte character.
//
// The input method's open composition is drawn in place at the caret, underlined; Enter while
// composing only commits it (ImeComposition has the rules).
class Edit : public Control {
 public:
  explicit Edit(std::string name = {});

  const std::string& text() const { return text_; }
  // Replaces the text (cut to max_length), puts the caret at its end, drops a composition.
  void SetText(std::string text);
  // In bytes of code page 949 text; 0 means no limit.
  int max_length() const { return max_length_; }
  void set_max_length(int bytes);
  // Shown in place of every character when not 0.
  char password_char() const { return password_char_; }
  void set_password_char(char c);
  uint16_t text_color() const { return text_color_; }
  void SetTextColor(uint16_t color);
  // Byte offset of the caret in the text; always on a character boundary.
  int caret() const { return caret_; }
  const std::string& composition() const { return ime_.text(); }

  void OnPaint(Painter& painter) override;
  void OnMouseDown(const MouseEvent& e) override;
  void OnKeyDown(KeyEvent& e) override;
  void OnKeyUp(KeyEvent& e) override;
  void OnKeyPress(KeyPressEvent& e) override;
  void OnText(const std::string& cp949) override;
  void OnComposition(const std::string& cp949) override;
  void OnBlur() override;

 private:
  void Insert(const std::string& cp949);
  int PreviousBoundary(int offset) const;
  int NextBoundary(int offset) const;
  std::string Shown(const std::string& cp949) const;

  std::string text_;
  ImeComposition ime_;
  int max_length_ = 0;
  char password_char_ = 0;
  uint16_t text_color_ = RGB555(0, 0, 0);
  int caret_ = 0;
  int scroll_ = 0;
};

}  // namespace vh
