#pragma once
#include "platform/client_socket.h"

#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace vh {

// A scripted client socket. The test decides how connects end, pushes the bytes the "server"
// sends, chooses how much each write takes, and reads back what the client wrote. Events are
// delivered from Poll in the same order and under the same conditions as the real socket:
//   - after Open, the first Poll ends the connect with the scripted outcome: OnConnect then
//     OnWrite, or OnError(code) followed by the close;
//   - OnRead on every Poll while pushed bytes are waiting;
//   - OnWrite once after a write that returned -1 or took only part, as soon as the scripted
//     write result would take bytes again;
//   - OnDisconnect after PeerClose once every pushed byte was read, or from Close().
class FakeSocket : public ClientSocket {
 public:
  static constexpr int kUnlimited = std::numeric_limits<int>::max();

  void SetEvents(SocketEvents* events) override { events_ = events; }
  void SetAddress(const std::string& address) override { address_ = address; }
  std::string Address() const override { return address_; }
  void SetPort(int port) override { port_ = port; }
  int Port() const override { return port_; }

  void Open() override;
  bool Active() const override { return state_ != State::kClosed; }
  void Close() override;
  int BytesWaiting() override;
  int Read(void* dest, int n) override;
  int Write(const void* src, int n) override;
  void Poll() override;

  // --- Script ---
  // Outcome of the next connects: 0 succeeds, any other value is the error code reported.
  // nullopt keeps a connect pending until CompleteConnect.
  void SetConnectOutcome(std::optional<int> code) { connect_outcome_ = code; }
  // Ends a pending connect at the next Poll with this outcome (0 = success).
  void CompleteConnect(int code) { completion_ = code; }
  // Bytes the peer sends; they become readable at once.
  void PushIncoming(const std::string& bytes);
  void PushIncoming(const std::vector<uint8_t>& bytes);
  // The peer closes its side: OnDisconnect follows once the pushed bytes were read.
  void PeerClose() { peer_closed_ = true; }
  // A failure of the connection, reported as OnError(code) at the next Poll.
  void Fail(int code) { pending_error_ = code; }
  // Most bytes each write takes; -1 makes writes block, 0 makes them take nothing (-1 result).
  void SetWriteLimit(int limit) { write_limit_ = limit; }
  // Results for the next writes, used before the limit: a count to take, or -1 to block.
  void QueueWriteResult(int result) { write_results_.push_back(result); }

  // --- Record ---
  bool Connected() const { return state_ == State::kConnected; }
  const std::vector<uint8_t>& written() const { return written_; }
  std::string WrittenText() const { return std::string(written_.begin(), written_.end()); }
  void ClearWritten() { written_.clear(); }
  // The size asked for and the result of every Write call, in order.
  struct WriteCall {
    int asked;
    int result;
  };
  const std::vector<WriteCall>& write_calls() const { return write_calls_; }
  int open_count() const { return open_count_; }
  int poll_count() const { return poll_count_; }
  int close_count() const { return close_count_; }
  std::string opened_address() const { return opened_address_; }
  int opened_port() const { return opened_port_; }

 private:
  enum class State { kClosed, kConnecting, kConnected };
  int NextWriteTake(bool consume);
  void ReportError(int code);

  SocketEvents* events_ = nullptr;
  std::string address_ = "127.0.0.1";
  int port_ = 2000;
  State state_ = State::kClosed;
  unsigned generation_ = 0;

  std::optional<int> connect_outcome_ = 0;
  std::optional<int> completion_;
  std::optional<int> pending_error_;
  bool connect_due_ = false;
  bool peer_closed_ = false;
  bool want_write_ = false;

  std::deque<uint8_t> incoming_;
  int write_limit_ = kUnlimited;
  std::deque<int> write_results_;
  std::vector<uint8_t> written_;
  std::vector<WriteCall> write_calls_;

  int open_count_ = 0;
  int poll_count_ = 0;
  int close_count_ = 0;
  std::string opened_address_;
  int opened_port_ = 0;
};

}  // namespace vh
