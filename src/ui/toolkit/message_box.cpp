#include "ui/toolkit/message_box.h"

#include "gfx/pixel_format.h"
#include "platform/display.h"
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/events.h"
#include "ui/toolkit/painter.h"

#include <algorithm>

namespace vh {
namespace {

constexpr uint16_t kBodyColour = RGB555(6, 7, 10);
constexpr uint16_t kCaptionColour = RGB555(4, 8, 18);
constexpr uint16_t kTextColour = RGB555(29, 29, 28);
constexpr uint16_t kCaptionTextColour = RGB555(31, 31, 31);
constexpr uint16_t kButtonColour = RGB555(10, 11, 15);
constexpr uint16_t kRimColour = RGB555(22, 18, 8);
constexpr int kPadding = 16;
constexpr int kGap = 14;
constexpr const char* kOkText = "OK";

}  // namespace

MessageBoxForm::MessageBoxForm(Desktop& desktop) : Form(desktop, "MessageBox") {
  SetAlwaysOnTop(true);
  SetColor(kBodyColour);
  font_.height = 14;
}

MessageBoxForm::~MessageBoxForm() {
  // The desktop must not keep a destroyed form as its modal one.
  if (desktop()->modal() == this) desktop()->SetModal(nullptr);
}

void MessageBoxForm::Open(const std::string& caption, const std::string& text) {
  caption_ = caption;
  text_ = text;
  TextRenderer& renderer = desktop()->text_renderer();
  const Size cell = renderer.Measure(font_, "Ag");
  line_height_ = std::max(cell.height, font_.height) + 3;
  WrapText(text_, kMaxTextWidth, renderer, font_, rows_);
  // The caption gets its padding here and again in width: a 200 pixel caption asks for 200 + 32 +
  // 32 = 264, a 200 pixel text row only for 232.
  int widest = renderer.Measure(font_, caption_).width + 2 * kPadding;
  for (const TextRow& row : rows_)
    widest = std::max(widest, RowWidth(text_, row.start, row.end, renderer, font_));
  const int width = std::clamp(widest + 2 * kPadding, kMinWidth, kScreenWidth - 16);
  const int text_height = static_cast<int>(rows_.size()) * line_height_;
  // Three rows of 17 pixels give 22 + 14 + 51 + 14 + 24 + 14 = 139, with the button at y = 101.
  // When the cap applies, the button still fits because it is placed from the bottom edge, and
  // OnPaint leaves out the rows that would reach it.
  const int height = std::min(kCaptionHeight + kGap + text_height + kGap + kButtonHeight + kGap,
                              kScreenHeight - 16);
  button_ = {(width - kButtonWidth) / 2, height - kGap - kButtonHeight, kButtonWidth,
             kButtonHeight};
  button_down_ = false;
  SetBounds({(kScreenWidth - width) / 2, (kScreenHeight - height) / 2, width, height});

  Show();
  desktop()->SetModal(this);
  Invalidate();
}

void MessageBoxForm::CloseBox() {
  // Closing a hidden box does nothing, so on_closed runs once per shown box.
  if (!visible()) return;
  if (desktop()->modal() == this) desktop()->SetModal(nullptr);
  Hide();
  desktop()->Invalidate();
  // This comes last because on_closed may call Open on this same form; a Hide after it would hide
  // the new box.
  if (on_closed) on_closed();
}

void MessageBoxForm::OnPaint(Painter& painter) {
  const Rect all{0, 0, width(), height()};
  painter.FillRect({0, 0, width(), kCaptionHeight}, kCaptionColour);
  const Size caption = painter.MeasureText(font_, caption_);
  painter.DrawText(kPadding / 2, (kCaptionHeight - caption.height) / 2, font_, caption_,
                   kCaptionTextColour);
  int y = kCaptionHeight + kGap;
  for (const TextRow& row : rows_) {
    if (y + line_height_ > button_.y) break;  // a text too long for the screen is cut
    const std::string_view line(text_.data() + row.start, static_cast<size_t>(row.end - row.start));
    painter.DrawText(kPadding, y, font_, line, kTextColour);
    y += line_height_;
  }
  painter.FillRect(button_, kButtonColour);
  painter.DrawFrame(button_, button_down_ ? FrameStyle::kSunken : FrameStyle::kRaised);
  const Size ok = painter.MeasureText(font_, kOkText);
  const int shift = button_down_ ? 1 : 0;
  painter.DrawText(button_.x + (button_.width - ok.width) / 2 + shift,
                   button_.y + (button_.height - ok.height) / 2 + shift, font_, kOkText,
                   kTextColour);
  // The rim goes over the caption bar, which fills the full width of the form.
  painter.DrawFrame(all, FrameStyle::kRaised, kRimColour, kRimColour);
  Form::OnPaint(painter);
}

void MessageBoxForm::OnKeyDown(KeyEvent& e) {
  e.handled = true;
  if (e.key == KeyCode::kEnter || e.key == KeyCode::kEscape || e.key == KeyCode::kSpace) CloseBox();
}

void MessageBoxForm::OnKeyPress(KeyPressEvent& e) {
  // Enter and Escape arrive as characters too; nothing typed goes anywhere while a box shows.
  e.handled = true;
}

void MessageBoxForm::OnMouseDown(const MouseEvent& e) {
  if (e.button == MouseButton::kLeft && button_.Contains({e.x, e.y})) {
    button_down_ = true;
    Invalidate();
  }
  Form::OnMouseDown(e);
}

void MessageBoxForm::OnMouseUp(const MouseEvent& e) {
  const bool was_down = button_down_;
  button_down_ = false;
  Invalidate();
  Form::OnMouseUp(e);
  // A press and release both on OK: the button's click.
  if (was_down && e.button == MouseButton::kLeft && button_.Contains({e.x, e.y})) CloseBox();
}

MessageBoxes::MessageBoxes(Desktop& desktop) : form_(desktop) {
  form_.on_closed = [this] { ShowNext(); };
}

void MessageBoxes::MessageBox(const std::string& caption, const std::string& text) {
  // The shown box has already left the queue, so it doesn't count towards the limit.
  if (waiting_.size() >= kMaxWaiting) return;
  waiting_.push_back({caption, text});
  if (!Showing()) ShowNext();
}

void MessageBoxes::SetHeld(bool held) {
  // Holding leaves a box that is already shown open; it only keeps ShowNext from opening another.
  held_ = held;
  if (!held_ && !Showing()) ShowNext();
}

bool MessageBoxes::Showing() const {
  return form_.visible();
}

void MessageBoxes::CloseAll() {
  // The queue is emptied first, since CloseBox reaches ShowNext through on_closed and would open
  // the next waiting box.
  waiting_.clear();
  form_.CloseBox();
}

void MessageBoxes::ShowNext() {
  if (held_ || waiting_.empty()) return;
  Box next = std::move(waiting_.front());
  waiting_.pop_front();
  form_.Open(next.caption, next.text);
}

}  // namespace vh
