#include "ui/toolkit/ime_composition.h"

#include "platform/input_event.h"

namespace vh {

bool ImeComposition::EnterCommits(KeyCode key, uint32_t round, std::string& commit) {
  const bool after_commit = enter_ends_commit_ && round == commit_round_;
  enter_ends_commit_ = false;
  commit.clear();
  if (key == KeyCode::kEnter && (!composition_.empty() || after_commit)) {
    if (!composition_.empty()) {
      committed_on_enter_ = composition_;
      composition_.clear();
      commit = committed_on_enter_;
    }
    swallow_return_press_ = true;
    return true;
  }
  swallow_return_press_ = false;
  committed_on_enter_.clear();
  return false;
}

void ImeComposition::KeyUp(KeyCode key) {
  if (key != KeyCode::kEnter) enter_ends_commit_ = false;
}

bool ImeComposition::SwallowsPress(char ch) {
  if (ch != '\r' || !swallow_return_press_) return false;
  swallow_return_press_ = false;
  return true;
}

bool ImeComposition::TakeCommit(const std::string& cp949, uint32_t round) {
  const bool closes_composition = !composition_.empty();
  // Only identical text counts as the repeat; different text is taken as a new commit.
  if (!committed_on_enter_.empty() && cp949 == committed_on_enter_) {
    committed_on_enter_.clear();
    return false;
  }
  committed_on_enter_.clear();
  composition_.clear();
  // A commit that closed no open composition leaves the next Enter an ordinary one.
  enter_ends_commit_ = closes_composition;
  commit_round_ = round;
  return true;
}

bool ImeComposition::Update(const std::string& cp949) {
  if (!cp949.empty()) enter_ends_commit_ = false;
  if (cp949 == composition_) return false;
  composition_ = cp949;
  return true;
}

void ImeComposition::Reset() {
  enter_ends_commit_ = false;
  swallow_return_press_ = false;
  committed_on_enter_.clear();
  composition_.clear();
}

}  // namespace vh
