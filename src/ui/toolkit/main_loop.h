#pragma once
#include "platform/input_event.h"
#include "platform/platform.h"

#include <functional>

namespace vh {

class Control;
class Desktop;
class TimerQueue;

// The client's one loop. Each round it sleeps in Platform::WaitEvent until the next input
// event or the next due timer (never longer than kMaxWaitMs), hands the events that have
// arrived to the desktop, polls the socket once, fires the due timers and, when something was
// invalidated, composes the screen and presents it once. Nothing here spins: an idle client
// sleeps in WaitEvent, and bytes waiting in the socket do not end the sleep (they are taken at
// the next poll; the main tick works them off at its own pace).
class MainLoop {
 public:
  static constexpr int kMaxWaitMs = 50;
  // Events taken in one round before the socket and the timers get their turn.
  static constexpr int kMaxEventsPerRound = 64;

  MainLoop(Platform& platform, Desktop& desktop, TimerQueue& timers);

  // Runs rounds until the loop is finished.
  void Run();
  // One round: wait, dispatch, poll, fire, present. False once the loop is finished.
  bool RunOnce();
  void Quit() { quit_ = true; }
  bool quit_requested() const { return quit_; }
  // Quit was called, or the finished hook says so.
  bool Finished() const { return quit_ || (finished && finished()); }

  // Hooks of the program that runs the loop; each may be left empty.
  // The user closed the window; without a handler the loop quits.
  std::function<void()> on_close_request;
  std::function<void()> on_minimized;
  // Back from minimised (the screen is redrawn whole afterwards).
  std::function<void()> on_restored;
  // The window's contents were lost (covered, resized); the screen is redrawn whole afterwards.
  std::function<void()> on_exposed;
  // Sees every key going down before the desktop, wherever the focus is; true takes the key.
  std::function<bool(const InputEvent&)> key_filter;
  // Asked after the events and at the end of every round: true ends the loop.
  std::function<bool()> finished;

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
  const Control* text_input_focus_ = nullptr;  // the edit text input was last switched on for
  PointerShape pointer_shape_ = PointerShape::kArrow;
  int presents_ = 0;
};

}  // namespace vh
