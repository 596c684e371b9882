#include "ui/toolkit/main_loop.h"

#include "ui/toolkit/control.h"
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/timer_queue.h"

#include <array>

namespace vh {

MainLoop::MainLoop(Platform& platform, Desktop& desktop, TimerQueue& timers)
    : platform_(platform), desktop_(desktop), timers_(timers) {}

bool MainLoop::Finished() const {
  if (quit_) return true;
  if (closing_.empty()) return false;
  for (const ClosingCondition* condition : closing_) {
    if (!condition->MayClose()) return false;
  }
  return true;
}

bool MainLoop::Filtered(const InputEvent& key) {
  for (KeyFilter* filter : key_filters_) {
    if (filter->FilterKey(key)) return true;
  }
  return false;
}

void MainLoop::Run() {
  while (RunOnce()) {
  }
}

bool MainLoop::RunOnce() {
  if (Finished()) return false;
  int wait = timers_.NextDue();
  // The marker for no timer is replaced as well, so it never reaches WaitEvent as a duration.
  if (wait == TimerQueue::kNothingDue || wait > kMaxWaitMs) wait = kMaxWaitMs;
  // A screen already waiting to be shown is not held back by the sleep.
  if (desktop_.dirty() && platform_.display().Visible()) wait = 0;

  InputEvent event;
  if (platform_.WaitEvent(event, wait)) {
    // Called once for the whole batch: events taken together share one input round, which the
    // edits compare to tell whether a commit and an Enter arrived together.
    desktop_.BeginInputRound();
    Handle(event);
    // The count starts at 1 for the event already handled. Further events are taken with a wait of
    // 0, so only the first can sleep.
    for (int taken = 1; taken < kMaxEventsPerRound && !Finished(); ++taken) {
      if (!platform_.WaitEvent(event, 0)) break;
      Handle(event);
    }
  }
  // A quit during input skips the socket, the timers and the last frame.
  if (Finished()) return false;
  platform_.socket().Poll();
  timers_.FireDue();
  PresentIfDirty();
  SyncTextInput();
  SyncPointerShape();
  return !Finished();
}

void MainLoop::Handle(const InputEvent& event) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::kQuit:
      if (closing_.empty()) Quit();
      for (ClosingCondition* condition : closing_) condition->CloseRequested();
      break;
    case Type::kMinimized:
      if (on_minimized) on_minimized();
      break;
    case Type::kRestored:
      if (on_restored) on_restored();
      desktop_.Invalidate();
      break;
    case Type::kExposed:
      if (on_exposed) on_exposed();
      desktop_.Invalidate();
      break;
    case Type::kKeyDown:
      if (Filtered(event)) break;
      desktop_.Dispatch(event);
      break;
    default:
      desktop_.Dispatch(event);
      break;
  }
}

void MainLoop::PresentIfDirty() {
  // While minimised nothing is shown; the screen stays dirty until the window is back.
  if (!desktop_.dirty() || !platform_.display().Visible()) return;
  // Only what is composed now can differ from the frame shown before.
  std::array<Display::Area, 8> areas;
  size_t count = 0;
  for (const Rect& r : desktop_.dirty_areas()) {
    if (count == areas.size()) break;
    areas[count++] = {r.x, r.y, r.width, r.height};
  }
  const bool all_listed = count == desktop_.dirty_areas().size();
  desktop_.ComposeChanged();
  if (all_listed) {
    platform_.display().PresentAreas(desktop_.frame(), areas.data(), count);
  } else {
    platform_.display().Present(desktop_.frame());
  }
  ++presents_;
}

void MainLoop::SyncTextInput() {
  const bool want = desktop_.TextInputWanted();
  const Control* focus = want ? desktop_.focused() : nullptr;
  if (want == text_input_ && focus == text_input_focus_) return;
  // From one edit to another the input method is switched off and on again, so that a
  // composition never moves on into the next edit.
  if (text_input_) platform_.display().SetTextInput(false);
  text_input_ = want;
  text_input_focus_ = focus;
  if (!want) return;
  const Rect place = focus->ScreenRect();
  platform_.display().SetTextInputRect(place.x, place.y, place.width, place.height);
  platform_.display().SetTextInput(true);
}

void MainLoop::SyncPointerShape() {
  const PointerShape want = desktop_.pointer_shape();
  if (want == pointer_shape_) return;
  pointer_shape_ = want;
  platform_.display().SetPointerShape(want);
}

}  // namespace vh
