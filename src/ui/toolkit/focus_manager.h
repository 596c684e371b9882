#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vh {

class Control;
class Desktop;
class Form;
class WindowStack;
struct InputEvent;
struct KeyEvent;

// The active form, the focused control, and the keys, typed text and composition that go to
// them.
//
// Every form remembers the control it gives the focus to; the focused control is that of the
// active form, once the control is showing and enabled. While a modal form shows it stays the
// active form, and a form that asks to be active meanwhile becomes so when the modal one is
// done.
//
// Keys go to the active form: first to the form itself when it previews keys (a handler that
// sets KeyEvent::handled keeps the key from the focused control), then to the focused control
// (or to the form when nothing in it has the focus). That control is chosen before the preview
// runs, so a preview handler that moves the focus does not redirect the key at hand.
//
// The desktop re-checks its whole tree after each change these requests make (Update).
class FocusManager {
 public:
  FocusManager(const Desktop& owner, const WindowStack& windows)
      : owner_(owner), windows_(windows) {}

  Form* active_form() const { return active_form_; }
  Control* focused() const { return focus_; }
  // Whether the focused control takes text from the input method.
  bool TextInputWanted() const;

  // Makes a shown form of this desktop (or null) the active form, or the one to be active after
  // the modal form. True when the active form changed.
  bool Activate(Form* form);
  // Makes control the one its form gives the focus to, and its form the active form (or the one
  // after the modal form). Its form, or null when control cannot have the focus.
  Form* Choose(Control& control);
  // A modal form is set while none was: the active form is remembered for after it.
  void BeginModal() { after_modal_ = active_form_; }
  // The modal form shows: it is the active form.
  void ActivateModal(Form& form) { active_form_ = &form; }
  // The modal state ends: the form remembered for after it becomes active if it shows.
  void EndModal();

  // Works out the active form and the focused control again, firing blur and focus as they
  // change. tree_changed_again is set by the desktop when a handler changes the tree meanwhile;
  // the focus then stays unset until the next round.
  void Update(const bool& tree_changed_again);
  // control (with everything below it) leaves the tree: every reference to it is dropped, in
  // the forms too, without events.
  void Forget(const Control& control, const std::vector<Form*>& forms);

  // Whether the last event was a key down a handler took, which is then forgotten: only the
  // text that comes right after its key's down belongs to that key.
  bool TakeKeyDownTaken();
  // Enter, Escape, Tab and Backspace downs that no handler took also arrive as key presses.
  void KeyDown(const InputEvent& event);
  void KeyUp(const InputEvent& event);
  // Typed text arrives as one key press per single-byte character, then as OnText; the
  // single-byte text that comes right after a key down that a handler took is dropped.
  void Text(const InputEvent& event, bool key_was_taken);
  void Composition(const InputEvent& event);

 private:
  Control* KeyTarget() const;
  void RouteKey(KeyEvent& event, bool down);
  // The control the character was typed to, or null when a handler swallowed it.
  Control* RouteKeyPress(char ch, uint8_t shift);
  void RouteText(const std::string& cp949);

  const Desktop& owner_;
  const WindowStack& windows_;
  Form* active_form_ = nullptr;
  Form* after_modal_ = nullptr;  // gets the keys once the modal form is done
  Control* focus_ = nullptr;
  // The control a key is being delivered to; cleared when a handler destroys it, so the rest
  // of that key's delivery stops.
  Control* dispatch_target_ = nullptr;
  bool key_down_taken_ = false;  // the last event was a key down that a handler took
};

}  // namespace vh
