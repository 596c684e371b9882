#pragma once
#include <cstddef>
#include <string>
#include <utility>

namespace vh {

// Exit statuses of the client by cause (the program's main returns ProgramState::ExitStatus);
// the manual page lists them.
inline constexpr int kExitNormal = 0;   // the player left, the window closed, an updater took over
inline constexpr int kExitFailure = 1;  // the window or the platform could not be set up
inline constexpr int kExitUsage = 2;    // the command line could not be read
// The connection to the game server could not be made: the name or the port is wrong, it was
// refused or timed out, or it was not remade within a minute after a server change.
inline constexpr int kExitConnectFailed = 3;
// The data folder is missing or holds none of the game's files.
inline constexpr int kExitNoData = 4;
// The server closed the connection outside a server change.
inline constexpr int kExitConnectionLost = 5;
// The server refused this client's version.
inline constexpr int kExitVersionRejected = 6;

// Program-wide values. Each is written by one owner through the operations beside it; the
// others read it. The password is held only while a silent log-on after a server change may
// need it.
class ProgramState {
 public:
  explicit ProgramState(std::string start_param = {}) : start_param_(std::move(start_param)) {}
  ~ProgramState() { ForgetLogOn(); }
  ProgramState(const ProgramState&) = delete;
  ProgramState& operator=(const ProgramState&) = delete;

  // The first command-line parameter (the server address), possibly empty; fixed at start.
  const std::string& StartParam() const { return start_param_; }

  // The end of the program: the main tick closes the client once it is asked for. The main
  // window and its session ask for it (updater hand-over, a failed or lost connection, an
  // unusable port), and so does the log-on panel (quit, a refused version). The exit status is
  // that of the first request that gave one other than kExitNormal.
  bool QuitRequested() const { return quit_requested_; }
  int ExitStatus() const { return exit_status_; }
  void RequestQuit(int exit_status = kExitNormal) {
    quit_requested_ = true;
    if (exit_status_ == kExitNormal) exit_status_ = exit_status;
  }
  // The main window's creation starts without a quit request.
  void ClearQuitRequest() { quit_requested_ = false; }

  // The next main tick redraws the game view. Anyone may ask; the main tick takes the request
  // when it draws.
  bool RedrawRequested() const { return redraw_requested_; }
  void RequestRedraw() { redraw_requested_ = true; }
  bool TakeRedrawRequest() { return std::exchange(redraw_requested_, false); }

  // A silent log-on is due after a server change. The session begins it (message 66); it
  // ends when reconnecting is given up or the log-on panel sees that log-on accepted.
  bool ReEnterPending() const { return re_enter_pending_; }
  void BeginReEnter() { re_enter_pending_ = true; }
  void EndReEnter() { re_enter_pending_ = false; }

  // The ID and password of the last log-on sent, written by the log-on panel, for the silent
  // log-on after a server change. They are forgotten (the password's bytes overwritten) when
  // the server refuses the log-on, when the session returns to the logged-out state, when
  // reconnecting is given up and at the end. The password is never logged, traced or shown.
  const std::string& LastLogOnId() const { return last_log_on_id_; }
  const std::string& LastLogOnPassword() const { return last_log_on_password_; }
  void RememberLogOn(const std::string& id, const std::string& password) {
    ForgetLogOn();
    last_log_on_id_ = id;
    last_log_on_password_ = password;
  }
  void ForgetLogOn() {
    // Written through a volatile pointer so that the overwrite is not left out.
    volatile char* bytes = last_log_on_password_.data();
    for (size_t i = 0; i < last_log_on_password_.size(); ++i) bytes[i] = 0;
    last_log_on_password_.clear();
    last_log_on_id_.clear();
  }

 private:
  std::string start_param_;
  bool quit_requested_ = false;
  int exit_status_ = kExitNormal;
  bool redraw_requested_ = false;
  bool re_enter_pending_ = false;
  std::string last_log_on_id_;
  std::string last_log_on_password_;
};

}  // namespace vh
