#include "core/frm_zn_main.h"

#include "core/captions.h"
#include "core/connection_notices.h"
#include "platform/log.h"
#include "platform/program_safety.h"
#include "protocol/message_text.h"
#include "protocol/outbound.h"
#include "protocol/panel_messages.h"
#include "protocol/wire_io.h"

#include <cstdio>

namespace vh {

TFrmZnMain::TFrmZnMain(Platform& platform, const DataFolder& folder, const Subsystems& subsystems,
                       ProgramState& state, TimerQueue& timers, uint32_t machine_number)
    : platform_(platform),
      folder_(folder),
      parts_(subsystems),
      state_(state),
      tick_(platform, parts_, state, timers, session_, handlers_, [this] { Close(); }),
      session_(platform, parts_, state, timers, machine_number),
      handlers_(parts_, session_, platform.clock()) {
  platform_.display().SetCaption(kCaptionNotConnected);
}

void TFrmZnMain::FormCreate() {
  state_.ClearQuitRequest();
  handlers_.StartOver();
  HandOver();
  platform_.random().Seed(platform_.clock().Now());
  session_.ResetTiming();
  parts_.click->CancelClickAction();
  // Sound output: a failure (reported once by the output) leaves the client without sound.
  platform_.audio().Init();
}

void TFrmZnMain::HandOver() {
  if (!updates_allowed_) return;
  for (int i = 0; i < 100; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "patch%03d.pch", i);
    if (folder_.Exists(name) && folder_.Exists("Patcher.exe")) {
      if (StartFromFolder("Patcher.exe")) state_.RequestQuit();
      break;
    }
  }
  if (folder_.Exists("newexe.exe") && folder_.Exists("Changer.exe")) {
    if (StartFromFolder("Changer.exe")) state_.RequestQuit();
  }
}

// A program that does not start has taken nothing over, so the client tells the player and
// goes on instead of quitting.
bool TFrmZnMain::StartFromFolder(const char* program) {
  std::optional<std::string> path = folder_.Resolve(program);
  // A program that someone else could have placed or changed is never run for the player.
  const std::string unsafe = path ? UnsafeProgramReason(*path) : std::string();
  if (!unsafe.empty()) {
    Log(LogLevel::kWarning, "%s is not started: %s", program, unsafe.c_str());
  } else if (path && platform_.launcher().StartProgram(*path)) {
    return true;
  }
  Log(LogLevel::kWarning, "could not start %s", program);
  platform_.dialogs().MessageBox(kBoxCaption, std::string(program) + " can't be started.");
  return false;
}

void TFrmZnMain::FormActivate() {
  if (!session_.CanConnect()) return;
  std::optional<std::string> line;
  if (!state_.StartParam().empty()) {
    line = state_.StartParam();
  } else if (auto lines = folder_.ReadLines("Addr.adr")) {
    line = lines->empty() ? std::string() : lines->front();
  }
  session_.Connect(line);
}

void TFrmZnMain::FormCloseQuery() {
  session_.Disconnect();
}

void TFrmZnMain::FormDestroy() {
  tick_.Stop();
  session_.StopTimers();
}

void TFrmZnMain::Close() {
  if (closed_) return;
  closing_ = true;  // the disconnect that follows is the player's own
  FormCloseQuery();
  // Makes a second call return at once and stops Timer1Timer from doing further work.
  closed_ = true;
  FormDestroy();
}

void TFrmZnMain::ConnectionEvent(ConnectionState state) {
  if (state == ConnectionState::kConnected) {
    session_.Greet();
    if (!state_.ReEnterPending()) {
      ResetSession();
      parts_.log_on->Show();
    }
  } else {
    if (!state_.ReEnterPending()) {
      // The server ended it (not the player quitting): a status of its own.
      const bool lost = !state_.QuitRequested() && !closing_ && state_.ExitStatus() == kExitNormal;
      state_.RequestQuit(lost ? kExitConnectionLost : kExitNormal);
      if (lost) ShowConnectionLost(platform_.dialogs());
    }
  }
}

void TFrmZnMain::ConnectFailed() {
  session_.GiveUpConnecting();
}

void TFrmZnMain::ConnectNotMade(int /*code, logged by the connection in words*/) {
  if (!state_.ReEnterPending()) session_.GiveUpConnecting();
}

void TFrmZnMain::ResetSession() {
  parts_.log_on->Hide();
  parts_.bottom->Hide();
  parts_.notice->Hide();
  parts_.items->Hide();
  parts_.spell_book->Hide();
  parts_.help->Hide();
  parts_.attributes->Hide();
  parts_.attributes->SessionReset();

  // Empty the spell book and the inventory with the messages the server would send.
  auto empty_slots = [](MessagePanel& panel, const auto& record, int count) {
    auto message = record;
    for (int i = 0; i < count; ++i) {
      message.Slot = static_cast<decltype(message.Slot)>(i);
      TComData m;
      ToComData(Encode(message), m);
      panel.ProcessMessage(m);
    }
  };
  empty_slots(*parts_.spell_book, SlotEmptiedMessage{InType::kSpellSlotEmptied}, 40);
  empty_slots(*parts_.items, SlotEmptiedMessage{InType::kBagSlotEmptied}, 24);
  empty_slots(*parts_.items, SlotEmptiedMessage{InType::kEquipmentEmptied}, 6);
  empty_slots(*parts_.items, StorageSlotEmptiedMessage{InType::kStorageSlotEmptied}, 12);

  parts_.manager->Clear();
  parts_.click->CancelClickAction();
  parts_.bottom->ResetPanel();
  handlers_.SetPlayerId(0);
  // Logged out: the next log-on is typed again.
  state_.ForgetLogOn();
  ClearBackground();
  parts_.bottom->ClearCurrentSpellPicture();
  parts_.spell_book->SetCurrentSpell(-1);
}

void TFrmZnMain::ClearBackground() {
  if (handlers_.PlayerId() == 0) parts_.scene->ClearBackground();
}

}  // namespace vh
