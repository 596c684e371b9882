#include "ui/toolkit/main_loop.h"

#include "ui/toolkit/desktop.h"
#include "ui/toolkit/timer_queue.h"

namespace vh {

MainLoop::MainLoop(Platform& platform, Desktop& desktop, TimerQueue& timers)
    : platform_(platform), desktop_(desktop), timers_(timers) {}

void MainLoop::Run() {
  while (RunOnce()) {
  }
}

bool MainLoop::RunOnce() {
  if (Finished()) return false;
  int wait = timers_.NextDue();
  if (wait == TimerQueue::kNothingDue || wait > kMaxWaitMs) wait = kMaxWaitMs;
  // A screen already waiting to be shown is not held back by the sleep.
  if (desktop_.dirty() && platform_.display().Visible()) wait = 0;

  InputEvent event;
  if (platform_.WaitEvent(event, wait)) {
    desktop_.BeginInputRound();
    Handle(event);
    for (int taken = 1; taken < kMaxEventsPerRound && !Finished(); ++taken) {
      if (!platform_.WaitEvent(event, 0)) break;
      Handle(event);
    }
  }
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
      if (on_close_request) {
        on_close_request();
      } else {
        Quit();
      }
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
      if (key_filter && key_filter(event)) break;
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
  desktop_.ComposeChanged();
  platform_.display().Present(desktop_.frame());
  ++presents_;
}

void MainLoop::SyncTextInput() {
  const bool want = desktop_.TextInputWanted();
  if (want == text_input_) return;
  text_input_ = want;
  platform_.display().SetTextInput(want);
}

void MainLoop::SyncPointerShape() {
  const PointerShape want = desktop_.pointer_shape();
  if (want == pointer_shape_) return;
  pointer_shape_ = want;
  platform_.display().SetPointerShape(want);
}

}  // namespace vh
