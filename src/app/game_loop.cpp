// The client's loop and the input that is not the panels'.
#include "app/game_client.h"
#include "ui/toolkit/timer_queue.h"

namespace vh {

namespace {

// Events taken in one round before the socket and the timers get their turn.
constexpr int kMaxEventsPerRound = 64;

}  // namespace

bool GameClient::Step() {
  if (main().Closed()) return false;
  TimerQueue& timers = client_->timers();
  int wait = timers.NextDue();
  if (wait == TimerQueue::kNothingDue || wait > Client::kMaxWaitMs) wait = Client::kMaxWaitMs;
  // A screen already waiting to be shown is not held back by the sleep.
  if (desktop_.dirty() && platform_.display().Visible()) wait = 0;

  InputEvent event;
  if (platform_.WaitEvent(event, wait)) {
    Handle(event);
    for (int taken = 1; taken < kMaxEventsPerRound && !main().Closed(); ++taken) {
      if (!platform_.WaitEvent(event, 0)) break;
      Handle(event);
    }
  }
  if (main().Closed()) return false;
  platform_.socket().Poll();
  timers.FireDue();
  PresentIfDirty();
  SyncTextInput();
  platform_.display().SetPointerShape(desktop_.pointer_shape());
  return !main().Closed();
}

void GameClient::Handle(const InputEvent& event) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::kQuit:
      main().Close();
      break;
    case Type::kMinimized:
      break;
    // Back from minimised: show everything again, and connect if no connection stands.
    case Type::kRestored:
      client_->state().RedrawRequested = true;
      desktop_.Invalidate();
      main().FormActivate();
      break;
    // The window's paint request draws the game view again.
    case Type::kExposed:
      client_->state().RedrawRequested = true;
      desktop_.Invalidate();
      break;
    case Type::kKeyDown:
      // Alt+Enter switches between full screen and a window wherever the focus is.
      if (event.key == vk::kReturn && (event.shift & kAlt) != 0) {
        ToggleFullScreen();
        break;
      }
      desktop_.Dispatch(event);
      break;
    default:
      desktop_.Dispatch(event);
      break;
  }
}

void GameClient::ToggleFullScreen() {
  Display& display = platform_.display();
  display.SetFullScreen(!display.FullScreen());
  desktop_.Invalidate();
}

void GameClient::PresentIfDirty() {
  // While minimised nothing is shown; the screen stays dirty until the window is back.
  if (!desktop_.dirty() || !platform_.display().Visible()) return;
  desktop_.Compose();
  platform_.display().Present(desktop_.frame());
  ++presents_;
}

void GameClient::SyncTextInput() {
  const bool want = desktop_.TextInputWanted();
  if (want == text_input_) return;
  text_input_ = want;
  platform_.display().SetTextInput(want);
}

}  // namespace vh
