#pragma once
#include <cstdint>
#include <string>

#include "platform/key_code.h"

namespace vh {

// The input method's open composition as an edit box keeps it, and the Enter key's part in
// committing it, shared by the one-line and the multi-line edit.
//
// The composition is drawn in place at the caret and becomes text only when the input method
// commits it. While a composition is open, Enter commits it and does nothing else: it reaches
// no key-down handler, makes no character, and the commit text the input method sends after
// it is not inserted a second time. When the input method sends its commit just before the
// Enter key (the order differs between input methods), that Enter, if it is the very next key
// event and arrived together with the commit (in the same round of events), counts as part of
// the commit in the same way. An input method that takes the Enter itself sends only the commit:
// the player's next Enter comes in a later round and is an ordinary Enter.
class ImeComposition {
 public:
  const std::string& text() const { return composition_; }
  bool empty() const { return composition_.empty(); }

  // A key down. True when it is an Enter that only ends the composition: the edit inserts
  // `commit` (empty when the input method had committed already) and stops there.
  // round is the desktop's input round the event belongs to.
  bool EnterCommits(KeyCode key, uint32_t round, std::string& commit);
  void KeyUp(KeyCode key);
  // True for the character of an Enter that only committed.
  bool SwallowsPress(char ch);
  // Text the input method committed: false when it is the commit an Enter already inserted.
  bool TakeCommit(const std::string& cp949, uint32_t round);
  // The composition changed; false when it is the same as before.
  bool Update(const std::string& cp949);
  // A click into the edit: a next Enter is its own again.
  void PointerPressed() { enter_ends_commit_ = false; }
  // The edit's text was replaced: the composition is dropped.
  void Drop() { composition_.clear(); }
  // The edit lost the focus: everything is forgotten.
  void Reset();

 private:
  std::string composition_;
  // What an Enter committed; the same commit text from the input method right after it is
  // dropped.
  std::string committed_on_enter_;
  bool enter_ends_commit_ = false;     // the input method just committed; a next Enter is its own
  bool swallow_return_press_ = false;  // the Enter that committed makes no character either
  uint32_t commit_round_ = 0;          // the input round of the input method's last commit
};

}  // namespace vh
