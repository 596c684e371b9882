#pragma once
#include "net/buffer_class.h"
#include "net/com_data.h"
#include "net/com_data_list.h"
#include "platform/client_socket.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace vh {

// Whether a connection to the server stands, as the connection reports it to its listener.
enum class ConnectionState : uint8_t { kConnected, kDisconnected };

// "CONNECTED" or "DISCONNECTED", for traces.
constexpr std::string_view ConnectionStateName(ConnectionState state) {
  return state == ConnectionState::kConnected ? "CONNECTED" : "DISCONNECTED";
}

// What the connection calls out to: the dispatcher and the start-up code of the main window.
class ConnectionListener {
 public:
  virtual ~ConnectionListener() = default;
  // One decoded inbound message, inside ProcessReceived.
  virtual void ProcessMessage(const TComData& message) = 0;
  // After the connect event (the buffers are reset) and before the disconnect event resets
  // them.
  virtual void ConnectionEvent(ConnectionState state) = 0;
  // The connect was refused or timed out (codes 10061, 10060): the client shows
  // "Connect Fail!!!" and sets QuitRequested.
  virtual void ConnectFailed() = 0;
  // A connect failed another way before any connection stood (the name did not resolve, no
  // route, ...); the code is the socket's. Without this the client would wait for a
  // connection that never comes.
  virtual void ConnectNotMade(int /*code*/) {}
};

// Observer of every message in and out, for --trace. Bytes are the whole message (type first).
class MessageTrace {
 public:
  virtual ~MessageTrace() = default;
  virtual void Received(const uint8_t* bytes, int length) = 0;
  virtual void Sent(const uint8_t* bytes, int length) = 0;
};

// The one connection to the game server: the socket, the receive ring, the send queue and the
// frame accumulator. Socket events only move bytes and set flags; framing, decoding,
// dispatching and sending happen when the main tick calls FlushSend and ProcessReceived.
// (Declared here, implemented in frm_sockets.cpp.)
class TFrmSockets : public SocketEvents {
 public:
  TFrmSockets(ClientSocket& socket, ConnectionListener& listener);
  ~TFrmSockets() override;
  TFrmSockets(const TFrmSockets&) = delete;
  TFrmSockets& operator=(const TFrmSockets&) = delete;

  // Queues one message (byte 0 = type, 1..kMaxMessageBytes bytes; a longer one has no frame
  // that fits the receiver). Dropped while not connected; refused with a logged warning when
  // the length is out of range or the queue has no room. Returns whether it was queued.
  bool SendData(int length, const uint8_t* bytes);
  // SendData of the 3-byte message type, 0, 0.
  bool SendCommand(uint8_t type);
  // Sends what is pending or queued (called by the main tick once its send interval passed).
  void FlushSend();
  // Before closing: flushes again and again while the socket takes everything, so that the
  // pending block and every queued message leave now (stops as soon as a write falls short).
  void FlushForClose();
  // Frames, decodes and dispatches up to 4096 received bytes.
  void ProcessReceived();
  void ResetBuffers();

  bool Connected() const;
  bool WriteReady() const;
  ClientSocket& MainSocket();
  void SetTrace(MessageTrace* trace);

  // The buffers, for inspection.
  const TComData& FrameText() const;
  const TComData& RecvMsg() const;
  const TBufferClass& RecvBuffer() const;
  const TComDataList& SendQueue() const;

  // SocketEvents
  void OnConnect() override;
  void OnDisconnect() override;
  void OnRead() override;
  void OnWrite() override;
  void OnError(int& code) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace vh
