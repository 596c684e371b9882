#pragma once
#include "platform/input_event.h"
#include "platform/platform.h"

#include <functional>
#include <vector>

namespace vh {

class Control;
class Desktop;
class TimerQueue;

// Sees every key going down before the desktop, wherever the focus is.
class KeyFilter {
 public:
  virtual ~KeyFilter() = default;
  // True takes the key: no later filter and no control sees it.
  virtual bool FilterKey(const InputEvent& key) = 0;
};

// A part of the program with a say in when the loop ends.
class ClosingCondition {
 public:
  virtual ~ClosingCondition() = default;
  // The user closed the window.
  virtual void CloseRequested() {}
  // True when the loop may end as far as this part goes; the loop ends once all agree.
  virtual bool MayClose() const = 0;
};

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
  // Quit was called, or every closing condition (at least one) holds.
  bool Finished() const;

  // Key filters are asked in the order they were added, until one takes the key. The filter
  // must outlive the loop.
  void AddKeyFilter(KeyFilter& filter) { key_filters_.push_back(&filter); }
  // Closing conditions are told of a close request in the order they were added and asked
  // after the events and at the end of every round; without any, a close request quits. The
  // condition must outlive the loop.
  void AddClosingCondition(ClosingCondition& condition) { closing_.push_back(&condition); }

  // Window hooks of the program that runs the loop; each may be left empty.
  std::function<void()> on_minimized;
  // Back from minimised (the screen is redrawn whole afterwards).
  std::function<void()> on_restored;
  // The window's contents were lost (covered, resized); the screen is redrawn whole afterwards.
  std::function<void()> on_exposed;

  // How many frames were presented so far.
  int presents() const { return presents_; }

 private:
  void Handle(const InputEvent& event);
  bool Filtered(const InputEvent& key);
  void PresentIfDirty();
  void SyncTextInput();
  void SyncPointerShape();

  Platform& platform_;
  Desktop& desktop_;
  TimerQueue& timers_;
  std::vector<KeyFilter*> key_filters_;
  std::vector<ClosingCondition*> closing_;
  bool quit_ = false;
  bool text_input_ = false;
  const Control* text_input_focus_ = nullptr;  // the edit text input was last switched on for
  PointerShape pointer_shape_ = PointerShape::kArrow;
  int presents_ = 0;
};

}  // namespace vh
