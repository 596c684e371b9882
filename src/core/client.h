#pragma once
#include "core/frm_zn_main.h"
#include "core/message_trace.h"
#include "net/frm_sockets.h"
#include "platform/data_folder.h"
#include "platform/platform.h"
#include "ports/null_subsystems.h"
#include "ports/program_state.h"
#include "ports/subsystems.h"
#include "ui/toolkit/timer_queue.h"

#include <memory>
#include <string>

namespace vh {

struct ClientOptions {
  // The server parameter: address "," port (empty: Addr.adr or the defaults).
  std::string server;
  // Print every message in and out.
  bool trace = false;
  bool verbose = false;
};

// The whole client: the main window, the connection and the subsystems, wired together and
// driven by one loop on the platform until the main window closes.
class Client {
 public:
  static constexpr int kMaxWaitMs = 50;

  // Subsystems given in parts are used; the missing ones are null stand-ins.
  Client(Platform& platform, const DataFolder& folder, const ClientOptions& options,
         const Subsystems& parts = {});
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Replaces the subsystems (the missing ones are null stand-ins again): for windows made
  // after the main window.
  void SetParts(const Subsystems& parts);

  // Start-up (create and activate the main window), then the loop; returns the exit code.
  int Run();
  void Start();
  // One round of the loop: wait for an event or the next timer (at most kMaxWaitMs), handle
  // the event, poll the socket, fire the due timers. False once the main window closed.
  bool Step();

  TFrmZnMain& main() { return *main_; }
  TFrmSockets& sockets() { return *sockets_; }
  ProgramState& state() { return state_; }
  TimerQueue& timers() { return timers_; }

 private:
  void HandleEvent(const InputEvent& event);

  Platform& platform_;
  ProgramState state_;
  NullSubsystems nulls_;
  TimerQueue timers_;
  StderrMessageTrace trace_;
  std::unique_ptr<TFrmZnMain> main_;
  std::unique_ptr<TFrmSockets> sockets_;
};

}  // namespace vh
