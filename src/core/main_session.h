#pragma once
#include "net/frm_sockets.h"
#include "platform/platform.h"
#include "ports/program_state.h"
#include "ports/subsystems.h"
#include "protocol/out_message.h"
#include "ui/toolkit/timer.h"
#include "ui/toolkit/timer_queue.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vh {

// Send pacing and the network-state probe.
struct NetTiming {
  // Least time between two flushes of the send queue (message 51).
  uint32_t SendInterval = 0;
  uint32_t LastFlush = 0;
  // When the last probe was sent; message 253 shows the time since.
  uint32_t PingSentAt = 0;
  // A probe goes out with the next flush.
  bool NetStatePending = false;
};

// The main window's connection to the server: connecting to the configured address, the
// greeting, the paced flush of the send queue with its network-state probe (TimerNetState),
// and the reconnection after a server change (TimerReEnter) that gives up after a minute.
class MainSession {
 public:
  static constexpr uint32_t kNetStateInterval = 5000;
  static constexpr uint32_t kReEnterInterval = 5000;
  // After a server change, reconnecting is given up when it has not succeeded for so long.
  static constexpr uint32_t kReEnterGiveUp = 60000;

  // parts is the main window's; it must outlive the session.
  MainSession(Platform& platform, const Subsystems& parts, ProgramState& state, TimerQueue& timers,
              uint32_t machine_number);
  MainSession(const MainSession&) = delete;
  MainSession& operator=(const MainSession&) = delete;

  // The connection is made after the main window (it calls back into it).
  void AttachSockets(TFrmSockets& sockets) { sockets_ = &sockets; }
  TFrmSockets* Sockets() { return sockets_; }

  // A socket is attached and no connection stands or is being made.
  bool CanConnect() const;
  // Sets the address from the line ("address,port"; none keeps the socket's) and connects.
  // An unusable port ends the client after a box.
  void Connect(const std::optional<std::string>& address_line);
  // Closes a standing connection (the main window closes).
  void Disconnect();
  void StopTimers();
  void ResetTiming();

  // Connected: the caption, the version and machine number, after a server change the silent
  // log-on with the last ID; then probing instead of reconnecting.
  void Greet();
  // The connection could not be made: the failure box, then the program ends.
  void GiveUpConnecting();

  bool SendData(const OutMessage& message);
  // Step 2 of the main tick: when the send interval has passed, the due probe and the flush.
  void FlushIfDue(uint32_t now);
  void ProcessReceived();

  // Messages 51, 66, 252 and 253.
  void SetSendInterval(uint16_t ms) { net_.SendInterval = ms; }
  void ChangeServer(const std::string& address);
  void AnswerAddressQuery();
  void ShowProbeAnswer();

  // Timer handlers.
  void TimerNetStateTimer();
  void TimerReEnterTimer();

  const NetTiming& Net() const { return net_; }
  const Timer& NetStateTimer() const { return TimerNetState; }
  const Timer& ReEnterTimer() const { return TimerReEnter; }

 private:
  // The network-state line while reconnecting after a server change: where to.
  void ShowReconnecting();

  Timer TimerNetState;
  Timer TimerReEnter;
  Platform& platform_;
  const Subsystems& parts_;
  ProgramState& state_;
  uint32_t machine_number_;
  TFrmSockets* sockets_ = nullptr;
  NetTiming net_;
  // When the server change that reconnecting follows came.
  uint32_t re_enter_since_ = 0;
};

}  // namespace vh
