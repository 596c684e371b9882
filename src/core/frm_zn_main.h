#pragma once
#include "core/main_handlers.h"
#include "core/main_session.h"
#include "core/main_tick.h"
#include "net/frm_sockets.h"
#include "platform/data_folder.h"
#include "platform/platform.h"
#include "ports/program_state.h"
#include "ports/subsystems.h"
#include "protocol/action_params.h"
#include "protocol/appearance.h"
#include "protocol/object_id.h"
#include "protocol/out_message.h"
#include "ui/toolkit/timer_queue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vh {

// The main window: start-up and shutdown, the connection events, the reset to the logged-out
// state and the dispatcher of every inbound message. Its roles are classes of their own: the
// session (the connection and its reconnection), the handlers of the messages it takes itself,
// and the main tick.
class TFrmZnMain : public ConnectionListener {
 public:
  TFrmZnMain(Platform& platform, const DataFolder& folder, const Subsystems& subsystems,
             ProgramState& state, TimerQueue& timers, uint32_t machine_number);
  TFrmZnMain(const TFrmZnMain&) = delete;
  TFrmZnMain& operator=(const TFrmZnMain&) = delete;

  // The connection is made after the main window (it calls back into it).
  void AttachSockets(TFrmSockets& sockets) { session_.AttachSockets(sockets); }

  // Start-up and shutdown handlers.
  void FormCreate();
  void FormActivate();
  void FormCloseQuery();
  void FormDestroy();
  // Closes the main window, which ends the program.
  void Close();
  bool Closed() const { return closed_; }

  void ResetSession();
  void ClearBackground();

  // ConnectionListener
  void ProcessMessage(const TComData& message) override;
  void ConnectionEvent(ConnectionState state) override;
  void ConnectFailed() override;
  // Outside a server change (which keeps trying for a minute) this ends the client as a
  // refused connect does: the box, then status 3.
  void ConnectNotMade(int code) override;

  bool SendData(const OutMessage& message) { return session_.SendData(message); }
  // The bottom panel's position label shows the cell as "x:y".
  void ShowPosition(uint16_t x, uint16_t y) { handlers_.ShowPosition(x, y); }

  ProgramState& State() { return state_; }
  const Subsystems& Parts() const { return parts_; }
  TFrmSockets* Sockets() { return session_.Sockets(); }
  MainSession& Session() { return session_; }
  MainHandlers& Handlers() { return handlers_; }
  MainTick& Tick() { return tick_; }

  // The player's own character; 0 while logged out (message 27 sets it).
  ObjectId PlayerId() const { return handlers_.PlayerId(); }
  // As message 27 does, without the rest of entering a map.
  void SetPlayerId(ObjectId id) { handlers_.SetPlayerId(id); }

  // The action parameters and the appearance handed with the player's own actions; never
  // written, all zero.
  const ActionParams& EventData() const { return handlers_.EventData; }
  const TAppearance& EventLook() const { return handlers_.EventLook; }

  // Whether FormCreate may hand over to the update programs (on unless a setting says no).
  void SetUpdatesAllowed(bool on) { updates_allowed_ = on; }

 private:
  // Update hand-over (start-up).
  void HandOver();
  bool StartFromFolder(const char* program);
  void DispatchObjectAction(const TComData& m);

  Platform& platform_;
  const DataFolder& folder_;
  Subsystems parts_;
  ProgramState& state_;
  bool updates_allowed_ = true;
  // The tick first: its timer comes before the session's when both fall due together.
  MainTick tick_;
  MainSession session_;
  MainHandlers handlers_;
  bool closing_ = false;
  bool closed_ = false;
};

}  // namespace vh
