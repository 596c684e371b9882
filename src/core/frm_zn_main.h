#pragma once
#include "net/frm_sockets.h"
#include "platform/data_folder.h"
#include "platform/platform.h"
#include "ports/program_state.h"
#include "ports/subsystems.h"
#include "protocol/action_params.h"
#include "protocol/appearance.h"
#include "protocol/object_id.h"
#include "protocol/out_message.h"
#include "ui/toolkit/timer.h"
#include "ui/toolkit/timer_queue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vh {

// What the pending mouse action does; the values are the pointer's cursor kinds.
enum class ClickKind : uint8_t {
  kNone = 0,
  kWalk = 1,
  kWalkAndPickUp = 2,
  kWalkAndStrike = 3,
  kTalk = 4,
};

// The pending mouse action (the fields ClickAction, ClickX and ClickY): what it does and the
// cell it goes to. The player's input sets it; the main tick advances it one step a tick.
struct ClickOrder {
  ClickKind Action = ClickKind::kNone;
  uint16_t X = 0;
  uint16_t Y = 0;
};

// The delayed walk order of message 63 (FollowPending, FollowStart, FollowX, FollowY).
struct FollowOrder {
  bool Pending = false;
  uint32_t Start = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
};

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

// The main window's logic: start-up and configuration, the connection events, the reset to the
// logged-out state, the dispatcher of every inbound message and the main tick.
class TFrmZnMain : public ConnectionListener {
 public:
  static constexpr uint32_t kTickInterval = 50;
  static constexpr uint32_t kNetStateInterval = 5000;
  static constexpr uint32_t kReEnterInterval = 5000;
  // After a server change, reconnecting is given up when it has not succeeded for so long.
  static constexpr uint32_t kReEnterGiveUp = 60000;
  static constexpr uint32_t kFollowDelay = 1800;

  TFrmZnMain(Platform& platform, const DataFolder& folder, const Subsystems& subsystems,
             ProgramState& state, TimerQueue& timers, uint32_t machine_number);
  TFrmZnMain(const TFrmZnMain&) = delete;
  TFrmZnMain& operator=(const TFrmZnMain&) = delete;

  // The connection is made after the main window (it calls back into it).
  void AttachSockets(TFrmSockets& sockets) { sockets_ = &sockets; }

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

  // Timer handlers and the game-view redraw.
  void Timer1Timer();
  void TimerNetStateTimer();
  void TimerReEnterTimer();
  void DrawFrame();

  bool SendData(const OutMessage& message);
  // The bottom panel's position label shows the cell as "x:y".
  void ShowPosition(uint16_t x, uint16_t y);

  ProgramState& State() { return state_; }
  const Subsystems& Parts() const { return parts_; }
  TFrmSockets* Sockets() { return sockets_; }

  // The player's own character; 0 while logged out (message 27 sets it).
  ObjectId PlayerId() const { return player_id_; }
  // As message 27 does, without the rest of entering a map.
  void SetPlayerId(ObjectId id) { player_id_ = id; }
  // Names of the loaded tile and object libraries (message 53).
  const std::string& CurTileLib() const { return cur_tile_lib_; }
  const std::string& CurObjLib() const { return cur_obj_lib_; }
  const NetTiming& Net() const { return net_; }
  const FollowOrder& Follow() const { return follow_; }

  ClickOrder Click;
  // The action parameters and the appearance handed with the player's own actions; never
  // written, all zero.
  const ActionParams EventData{};
  const TAppearance EventLook{};

  Timer Timer1;
  Timer TimerNetState;
  Timer TimerReEnter;

 private:
  // Update hand-over (start-up).
  void HandOver();
  bool StartFromFolder(const char* program);
  // A file name from the server: true when it stays inside the data folder.
  bool ServerNameAllowed(const std::string& name, const char* what) const;

  // Handlers of the messages the main window takes itself.
  void OnChatLine(const TComData& m);
  void OnEnterMap(const TComData& m);
  void OnObjectAction(const TComData& m);
  void OnAddObject(const TComData& m);
  void OnRemoveObject(const TComData& m);
  void OnMovingSpell(const TComData& m);
  void OnAddNpcOrMonster(const TComData& m);
  void OnSendInterval(const TComData& m);
  void OnLibraryChange(const TComData& m);
  void OnScrollPage(const TComData& m);
  void OnBuiltInSound(const TComData& m);
  void OnDarkness(const TComData& m);
  void OnDarknessAndSight(const TComData& m);
  void OnFollowOrder(const TComData& m);
  void OnServerChange(const TComData& m);
  void OnAddressQuery();
  void OnNetStateAnswer();

  // The network-state line while reconnecting after a server change: where to.
  void ShowReconnecting();
  // The connection could not be made: the failure box, then the program ends.
  void GiveUpConnecting();

  Platform& platform_;
  const DataFolder& folder_;
  Subsystems parts_;
  ProgramState& state_;
  uint32_t machine_number_;
  TFrmSockets* sockets_ = nullptr;
  bool closing_ = false;
  bool closed_ = false;
  ObjectId player_id_ = 0;
  std::string cur_tile_lib_ = "qdtil.til";
  std::string cur_obj_lib_ = "qdobj.obj";
  NetTiming net_;
  FollowOrder follow_;
  // When the server change that reconnecting follows came.
  uint32_t re_enter_since_ = 0;
};

}  // namespace vh
