#pragma once
#include "core/main_handlers.h"
#include "core/main_session.h"
#include "platform/platform.h"
#include "ports/program_state.h"
#include "ports/subsystems.h"
#include "ui/toolkit/timer.h"
#include "ui/toolkit/timer_queue.h"

#include <cstdint>
#include <functional>

namespace vh {

// The 50 ms main tick (Timer1): flush and receive, the hover text, the world's animation, the
// redraw when something changed, the due walk order, one step of the pending mouse action, and
// closing when asked to.
class MainTick {
 public:
  static constexpr uint32_t kTickInterval = 50;

  // parts is the main window's and must outlive the tick; close closes the main window.
  MainTick(Platform& platform, const Subsystems& parts, ProgramState& state, TimerQueue& timers,
           MainSession& session, MainHandlers& handlers, std::function<void()> close);
  MainTick(const MainTick&) = delete;
  MainTick& operator=(const MainTick&) = delete;

  void Timer1Timer();
  // Composes the game view and shows it: only while the program is shown, a player is on a map
  // and none of the spell book, the notice board and the help panel covers the view.
  void DrawFrame();
  // The tick no longer runs (the main window closed).
  void Stop() { Timer1.SetEnabled(false); }

  const Timer& TickTimer() const { return Timer1; }

 private:
  Timer Timer1;
  Platform& platform_;
  const Subsystems& parts_;
  ProgramState& state_;
  MainSession& session_;
  MainHandlers& handlers_;
  std::function<void()> close_;
};

}  // namespace vh
