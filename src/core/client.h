#pragma once
#include "core/frm_zn_main.h"
#include "core/message_recorder.h"
#include "core/message_trace.h"
#include "net/frm_sockets.h"
#include "platform/data_folder.h"
#include "platform/platform.h"
#include "ports/null_subsystems.h"
#include "ports/program_state.h"
#include "ports/subsystems.h"
#include "ui/toolkit/main_loop.h"
#include "ui/toolkit/timer_queue.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace vh {

struct ClientOptions {
  // The server parameter: address "," port (empty: Addr.adr or the defaults).
  std::string server;
  // Print every message in and out.
  bool trace = false;
  bool verbose = false;
  // Write every message from the server with its arrival time to this file (empty: none).
  std::string record_file;
  // Hand over to the update programs of the data folder when update files are present; off
  // for installed packages, which the system updates.
  bool updates = true;
  // Told after Alt+Enter switched between full screen (true) and a window.
  std::function<void(bool full_screen)> full_screen_changed;
};

// What the panels share with the main window: the timers that fire on the loop, and the
// program-wide values.
struct ClientServices {
  ClientServices(Clock& clock, std::string start_param)
      : timers(clock), state(std::move(start_param)) {}
  TimerQueue timers;
  ProgramState state;
};

// The whole client: the main window, the connection and the subsystems, wired together and
// driven by the toolkit's loop on the platform until the main window closes. In the loop the
// client is a closing condition (closing the window closes the main window, and the loop may
// end once it is closed) and the first key filter (Alt+Enter switches between full screen and
// a window wherever the focus is); restoring the window activates the main window again
// (which reconnects when no connection stands), and a lost screen redraws the game view.
class Client : private KeyFilter, private ClosingCondition {
 public:
  // Subsystems given in parts are used; the missing ones are null stand-ins. The desktop holds
  // the windows; it must outlive the client. The client keeps its own services.
  Client(Platform& platform, const DataFolder& folder, const ClientOptions& options,
         Desktop& desktop, const Subsystems& parts = {});
  // The same with services made before the client, so that the panels made with them can be
  // among the parts. The services must outlive the client.
  Client(Platform& platform, const DataFolder& folder, const ClientOptions& options,
         Desktop& desktop, ClientServices& services, const Subsystems& parts);
  ~Client() override;
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Start-up (create and activate the main window), then the loop; returns the exit code.
  int Run();
  void Start();
  // The loop (one round: MainLoop::RunOnce); it is finished once the main window closed.
  MainLoop& loop() { return loop_; }

  TFrmZnMain& main() { return *main_; }
  TFrmSockets& sockets() { return *sockets_; }
  ProgramState& state() { return services_.state; }
  TimerQueue& timers() { return services_.timers; }

 private:
  Client(Platform& platform, const DataFolder& folder, const ClientOptions& options,
         Desktop& desktop, std::unique_ptr<ClientServices> own, ClientServices* given,
         const Subsystems& parts);
  void BindLoop();
  // KeyFilter: Alt+Enter.
  bool FilterKey(const InputEvent& key) override;
  // ClosingCondition: the main window.
  void CloseRequested() override;
  bool MayClose() const override;

  Platform& platform_;
  Desktop& desktop_;
  std::function<void(bool full_screen)> full_screen_changed_;
  std::unique_ptr<ClientServices> own_services_;
  ClientServices& services_;
  NullSubsystems nulls_;
  MainLoop loop_;
  StderrMessageTrace trace_;
  std::unique_ptr<MessageRecorder> recorder_;
  std::unique_ptr<TFrmZnMain> main_;
  std::unique_ptr<TFrmSockets> sockets_;
};

}  // namespace vh
