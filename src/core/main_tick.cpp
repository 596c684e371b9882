#include "core/main_tick.h"

#include <utility>

namespace vh {

MainTick::MainTick(Platform& platform, const Subsystems& parts, ProgramState& state,
                   TimerQueue& timers, MainSession& session, MainHandlers& handlers,
                   std::function<void()> close)
    : Timer1(timers, kTickInterval, true),
      platform_(platform),
      parts_(parts),
      state_(state),
      session_(session),
      handlers_(handlers),
      close_(std::move(close)) {
  Timer1.on_timer = [this] { Timer1Timer(); };
}

void MainTick::Timer1Timer() {
  if (!Timer1.enabled()) return;  // the main window has closed
  const uint32_t now = platform_.clock().Now();
  session_.FlushIfDue(now);
  session_.ProcessReceived();
  if (!parts_.manager->HoverText().empty()) {
    parts_.bottom->ShowProfile(parts_.manager->HoverText());
    parts_.manager->ClearHoverText();
  }
  const bool changed = parts_.manager->UpdateAll(now);
  const bool redraw = state_.TakeRedrawRequest();
  if (changed || redraw || parts_.scene->ScrollRunning() || parts_.menu->Shown()) DrawFrame();
  if (handlers_.FollowDue(now)) {
    const FollowOrder& follow = handlers_.Follow();
    parts_.click->WalkTo(follow.X, follow.Y);
  }
  // A walk, the server's or the player's own, ends a pending walk order.
  if (parts_.click->Walking()) handlers_.DropFollowOrder();
  parts_.click->PerformClickAction();
  if (state_.QuitRequested()) close_();
}

void MainTick::DrawFrame() {
  if (!platform_.display().Visible() || handlers_.PlayerId() == 0) return;
  if (parts_.spell_book->Visible() || parts_.notice->Visible() || parts_.help->Visible()) return;
  parts_.scene->BeginFrame();
  parts_.map->DrawTiles();
  parts_.manager->DrawAll();
  parts_.scene->FinishFrame();
  parts_.scene->Present();
}

}  // namespace vh
