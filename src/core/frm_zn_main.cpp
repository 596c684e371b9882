#include "core/frm_zn_main.h"

#include "core/captions.h"
#include "platform/log.h"
#include "protocol/message_text.h"
#include "protocol/outbound.h"

#include <cstdio>

namespace vh {

TFrmZnMain::TFrmZnMain(Platform& platform, const DataFolder& folder, const Subsystems& subsystems,
                       ProgramState& state, TimerQueue& timers, uint32_t machine_number)
    : Timer1(timers, kTickInterval, true),
      TimerNetState(timers, kNetStateInterval, false),
      TimerReEnter(timers, kReEnterInterval, false),
      platform_(platform),
      folder_(folder),
      parts_(subsystems),
      state_(state),
      machine_number_(machine_number) {
  Timer1.on_timer = [this] { Timer1Timer(); };
  TimerNetState.on_timer = [this] { TimerNetStateTimer(); };
  TimerReEnter.on_timer = [this] { TimerReEnterTimer(); };
  net_.PingSentAt = platform_.clock().Now();
  platform_.display().SetCaption(kCaptionNotConnected);
}

void TFrmZnMain::FormCreate() {
  state_.ClearQuitRequest();
  follow_.Pending = false;
  HandOver();
  net_.SendInterval = 0;
  net_.LastFlush = 0;
  platform_.random().Seed(platform_.clock().Now());
  cur_tile_lib_ = "qdtil.til";
  cur_obj_lib_ = "qdobj.obj";
  net_.PingSentAt = platform_.clock().Now();
  Click.Action = ClickKind::kNone;
  // Sound output: a failure (reported once by the output) leaves the client without sound.
  platform_.audio().Init();
}

void TFrmZnMain::HandOver() {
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
  if (path && platform_.launcher().StartProgram(*path)) return true;
  Log(LogLevel::kWarning, "could not start %s", program);
  platform_.dialogs().MessageBox(kBoxCaption, std::string(program) + " can't be started.");
  return false;
}

namespace {

// A decimal port: optional sign, digits, within 1..65535.
bool ParsePort(const std::string& text, int& port) {
  size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (i == text.size() || text.size() - i > 10) return false;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  if (text[0] == '-') value = -value;
  if (value < 1 || value > 65535) return false;
  port = static_cast<int>(value);
  return true;
}

}  // namespace

void TFrmZnMain::FormActivate() {
  if (sockets_ == nullptr) return;
  ClientSocket& socket = sockets_->MainSocket();
  if (socket.Active()) return;
  std::optional<std::string> line;
  if (!state_.StartParam().empty()) {
    line = state_.StartParam();
  } else if (auto lines = folder_.ReadLines("Addr.adr")) {
    line = lines->empty() ? std::string() : lines->front();
  }
  if (line) {
    SplitText address = SplitAt(*line, ',');
    socket.SetAddress(address.head);
    SplitText port = SplitAt(address.tail, ',');
    if (!port.head.empty()) {
      int value = 0;
      if (!ParsePort(port.head, value)) {
        // Nothing can be connected to: the client ends after the box, as after a failed
        // connection, instead of waiting at a black window.
        platform_.dialogs().MessageBox(kBoxCaption,
                                       "'" + port.head + "' is not a valid port number");
        state_.RequestQuit(kExitConnectFailed);
        return;
      }
      socket.SetPort(value);
    }
  }
  Log(LogLevel::kInfo, "connecting to %s:%d", socket.Address().c_str(), socket.Port());
  socket.Open();
}

void TFrmZnMain::FormCloseQuery() {
  if (sockets_ != nullptr && sockets_->Connected()) sockets_->MainSocket().Close();
}

void TFrmZnMain::FormDestroy() {
  Timer1.SetEnabled(false);
  TimerNetState.SetEnabled(false);
  TimerReEnter.SetEnabled(false);
}

void TFrmZnMain::Close() {
  if (closed_) return;
  closing_ = true;  // the disconnect that follows is the player's own
  FormCloseQuery();
  closed_ = true;
  FormDestroy();
}

void TFrmZnMain::ConnectionEvent(ConnectionState state) {
  if (state == ConnectionState::kConnected) {
    platform_.display().SetCaption(kCaptionConnected);
    SendData(outbound::ClientVersion());
    SendData(outbound::MachineNumber(machine_number_));
    if (state_.ReEnterPending()) {
      SendData(outbound::LogOn(state_.LastLogOnId(), state_.LastLogOnPassword()));
    } else {
      ResetSession();
      parts_.log_on->Show();
    }
    TimerReEnter.SetEnabled(false);
    TimerNetState.SetEnabled(true);
  } else {
    if (!state_.ReEnterPending()) {
      // The server ended it (not the player quitting): a status of its own.
      const bool lost = !state_.QuitRequested() && !closing_;
      state_.RequestQuit(lost ? kExitConnectionLost : kExitNormal);
    }
  }
}

void TFrmZnMain::ConnectFailed() {
  GiveUpConnecting();
}

void TFrmZnMain::ConnectNotMade(int /*code, logged by the connection in words*/) {
  if (!state_.ReEnterPending()) GiveUpConnecting();
}

void TFrmZnMain::GiveUpConnecting() {
  TimerReEnter.SetEnabled(false);
  state_.EndReEnter();
  state_.ForgetLogOn();
  platform_.dialogs().MessageBox(kBoxCaption, kConnectFailText);
  state_.RequestQuit(kExitConnectFailed);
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
  auto empty_slots = [](MessagePanel& panel, InType type, int count) {
    for (int i = 0; i < count; ++i) {
      TComData m;
      m.Data[0] = Code(type);
      m.Data[1] = static_cast<uint8_t>(i);
      m.Len = 3;
      panel.ProcessMessage(m);
    }
  };
  empty_slots(*parts_.spell_book, InType::kSpellSlotEmptied, 40);
  empty_slots(*parts_.items, InType::kBagSlotEmptied, 24);
  empty_slots(*parts_.items, InType::kEquipmentEmptied, 6);
  empty_slots(*parts_.items, InType::kStorageSlotEmptied, 12);

  parts_.manager->Clear();
  Click.Action = ClickKind::kNone;
  parts_.bottom->ResetPanel();
  player_id_ = 0;
  // Logged out: the next log-on is typed again.
  state_.ForgetLogOn();
  ClearBackground();
  parts_.bottom->ClearCurrentSpellPicture();
  parts_.spell_book->SetCurrentSpell(-1);
}

void TFrmZnMain::ClearBackground() {
  if (player_id_ == 0) parts_.scene->ClearBackground();
}

bool TFrmZnMain::SendData(const OutMessage& message) {
  if (sockets_ == nullptr) return false;
  return sockets_->SendData(message.length(), message.data());
}

}  // namespace vh
