#pragma once
#include "platform/input_event.h"
#include "platform/platform.h"

#include <functional>

namespace vh {

class Desktop;
class TimerQueue;

// The client's one loop. Each round it sleeps in Platform::WaitEvent until the next input
// event or the next due timer (never longer than kMaxWaitMs, so the socket is looked at
// often enough), hands the events that have arrived to the desktop, polls the socket, fires
// the due timers and, when something was invalidated, composes the screen and presents it
// once. Nothing here spins: an idle client sleeps in WaitEvent.
class MainLoop {
 public:
  static constexpr int kMaxWaitMs = 50;
  // Events taken in one round before the socket and the timers get their turn.
  static constexpr int kMaxEventsPerRound = 64;

  MainLoop(Platform& platform, Desktop& desktop, TimerQueue& timers);

  // Runs rounds until Quit is called.
  void Run();
  // One round: wait, dispatch, poll, fire, present.
  void RunOnce();
  void Quit() { quit_ = true; }
  bool quit_requested() const { return quit_; }

  // The user closed the window; without a handler the loop quits.
  std::function<void()> on_close_request;
  std::function<void()> on_minimized;
  std::function<void()> on_restored;

  // How many frames were presented so far.
  int presents() const { return presents_; }

 private:
  void Handle(const InputEvent& event);
  void PresentIfDirty();
  void SyncTextInput();
  void SyncPointerShape();

  Platform& platform_;
  Desktop& desktop_;
  TimerQueue& timers_;
  bool quit_ = false;
  bool text_input_ = false;
  PointerShape pointer_shape_ = PointerShape::kArrow;
  int presents_ = 0;
};

}  // namespace vh
