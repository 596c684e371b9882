// The main tick and the two five-second timers.
#include "core/frm_zn_main.h"
#include "protocol/outbound.h"

namespace vh {

void TFrmZnMain::Timer1Timer() {
  if (closed_) return;
  const uint32_t now = platform_.clock().Now();
  if (Elapsed(now, net_.LastFlush + net_.SendInterval) > 0) {
    net_.LastFlush = now;
    if (net_.NetStatePending) {
      net_.NetStatePending = false;
      parts_.bottom->SetNetStateText("Send");
      SendData(outbound::NetStateProbe());
      net_.PingSentAt = platform_.clock().Now();
    }
    if (sockets_ != nullptr) sockets_->FlushSend();
  }
  if (sockets_ != nullptr) sockets_->ProcessReceived();
  if (!parts_.manager->HoverText().empty()) {
    parts_.bottom->ShowProfile(parts_.manager->HoverText());
    parts_.manager->ClearHoverText();
  }
  const bool changed = parts_.manager->UpdateAll(now);
  const bool redraw = state_.TakeRedrawRequest();
  if (changed || redraw || parts_.scene->ScrollRunning() || parts_.menu->Shown()) DrawFrame();
  if (follow_.Pending && Elapsed(now, follow_.Start + kFollowDelay) > 0) {
    Click.X = follow_.X;
    Click.Y = follow_.Y;
    Click.Action = ClickKind::kWalk;
  }
  if (Click.Action == ClickKind::kWalk) follow_.Pending = false;
  parts_.click->PerformClickAction();
  if (state_.QuitRequested()) Close();
}

void TFrmZnMain::TimerNetStateTimer() {
  net_.NetStatePending = true;
}

void TFrmZnMain::TimerReEnterTimer() {
  if (sockets_ == nullptr) return;
  // An address that cannot be resolved (or none at all) fails every try without a word from
  // the socket layer; after a minute of that the player is told and the program ends.
  if (Elapsed(platform_.clock().Now(), re_enter_since_ + kReEnterGiveUp) >= 0) {
    sockets_->MainSocket().Close();
    GiveUpConnecting();
    return;
  }
  ShowReconnecting();
  sockets_->MainSocket().Open();
}

void TFrmZnMain::ShowReconnecting() {
  if (sockets_ == nullptr) return;
  const ClientSocket& socket = sockets_->MainSocket();
  const std::string where =
      socket.Address().empty() ? std::string("(no address)") : socket.Address();
  parts_.bottom->SetNetStateText("Reconnecting to " + where + ":" + std::to_string(socket.Port()));
}

void TFrmZnMain::DrawFrame() {
  if (!platform_.display().Visible() || player_id_ == 0) return;
  if (parts_.spell_book->Visible() || parts_.notice->Visible() || parts_.help->Visible()) return;
  parts_.scene->BeginFrame();
  parts_.map->DrawTiles();
  parts_.manager->DrawAll();
  parts_.scene->FinishFrame();
  parts_.scene->Present();
}

}  // namespace vh
