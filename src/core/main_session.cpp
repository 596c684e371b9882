#include "core/main_session.h"

#include "core/captions.h"
#include "core/connection_notices.h"
#include "platform/log.h"
#include "protocol/message_text.h"
#include "protocol/outbound.h"

#include <cstdio>

namespace vh {

MainSession::MainSession(Platform& platform, const Subsystems& parts, ProgramState& state,
                         TimerQueue& timers, uint32_t machine_number)
    : TimerNetState(timers, kNetStateInterval, false),
      TimerReEnter(timers, kReEnterInterval, false),
      platform_(platform),
      parts_(parts),
      state_(state),
      machine_number_(machine_number) {
  TimerNetState.on_timer = [this] { TimerNetStateTimer(); };
  TimerReEnter.on_timer = [this] { TimerReEnterTimer(); };
  net_.PingSentAt = platform_.clock().Now();
}

void MainSession::ResetTiming() {
  net_.SendInterval = 0;
  net_.LastFlush = 0;
  net_.PingSentAt = platform_.clock().Now();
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

bool MainSession::CanConnect() const {
  return sockets_ != nullptr && !sockets_->MainSocket().Active();
}

void MainSession::Connect(const std::optional<std::string>& address_line) {
  if (!CanConnect()) return;
  ClientSocket& socket = sockets_->MainSocket();
  if (address_line) {
    SplitText address = SplitAt(*address_line, ',');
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

void MainSession::Disconnect() {
  if (sockets_ != nullptr && sockets_->Connected()) sockets_->MainSocket().Close();
}

void MainSession::StopTimers() {
  TimerNetState.SetEnabled(false);
  TimerReEnter.SetEnabled(false);
}

void MainSession::Greet() {
  platform_.display().SetCaption(kCaptionConnected);
  SendData(outbound::ClientVersion());
  SendData(outbound::MachineNumber(machine_number_));
  if (state_.ReEnterPending())
    SendData(outbound::LogOn(state_.LastLogOnId(), state_.LastLogOnPassword()));
  TimerReEnter.SetEnabled(false);
  TimerNetState.SetEnabled(true);
}

void MainSession::GiveUpConnecting() {
  TimerReEnter.SetEnabled(false);
  state_.EndReEnter();
  state_.ForgetLogOn();
  platform_.dialogs().MessageBox(kBoxCaption, kConnectFailText);
  state_.RequestQuit(kExitConnectFailed);
}

bool MainSession::SendData(const OutMessage& message) {
  if (sockets_ == nullptr) return false;
  return sockets_->SendData(message.length(), message.data());
}

void MainSession::FlushIfDue(uint32_t now) {
  if (Elapsed(now, net_.LastFlush + net_.SendInterval) <= 0) return;
  net_.LastFlush = now;
  if (net_.NetStatePending) {
    net_.NetStatePending = false;
    parts_.bottom->SetNetStateText("Send");
    SendData(outbound::NetStateProbe());
    net_.PingSentAt = platform_.clock().Now();
  }
  if (sockets_ != nullptr) sockets_->FlushSend();
}

void MainSession::ProcessReceived() {
  if (sockets_ != nullptr) sockets_->ProcessReceived();
}

void MainSession::ChangeServer(const std::string& address) {
  state_.BeginReEnter();
  if (sockets_ != nullptr) sockets_->MainSocket().Close();
  TimerNetState.SetEnabled(false);
  TimerReEnter.SetEnabled(true);
  re_enter_since_ = platform_.clock().Now();
  if (sockets_ != nullptr) sockets_->MainSocket().SetAddress(address);
  ShowReconnecting();
}

void MainSession::AnswerAddressQuery() {
  if (sockets_ == nullptr) return;
  SendData(outbound::AddressAnswer(sockets_->MainSocket().Address()));
}

void MainSession::ShowProbeAnswer() {
  char text[16];
  std::snprintf(text, sizeof text, "%5d", Elapsed(platform_.clock().Now(), net_.PingSentAt));
  parts_.bottom->SetNetStateText(text);
}

void MainSession::TimerNetStateTimer() {
  net_.NetStatePending = true;
}

void MainSession::TimerReEnterTimer() {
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

void MainSession::ShowReconnecting() {
  if (sockets_ == nullptr) return;
  const ClientSocket& socket = sockets_->MainSocket();
  const std::string where =
      socket.Address().empty() ? std::string("(no address)") : socket.Address();
  // The network-state line is a few characters wide: it names the state, the log the place.
  Log(LogLevel::kInfo, "reconnecting to %s:%d", where.c_str(), socket.Port());
  parts_.bottom->SetNetStateText(kReconnectingText);
}

}  // namespace vh
