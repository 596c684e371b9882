#include "net/frm_sockets.h"

#include "net/frame_codec.h"
#include "platform/log.h"

#include <algorithm>
#include <array>

namespace vh {

namespace {
constexpr int kBytesPerTick = 4096;
}  // namespace

struct TFrmSockets::State {
  State(ClientSocket& s, ConnectionListener& l) : socket(s), listener(l) {}

  ClientSocket& socket;
  ConnectionListener& listener;
  MessageTrace* trace = nullptr;
  TComData frame_text;
  TComData recv_msg;
  TBufferClass recv_buffer;
  TComDataList send_queue;
  bool write_ready = false;
  bool connected = false;
  // Counts ResetBuffers calls, so that a dispatch which ends the connection stops the framing
  // of bytes that belonged to it.
  uint32_t resets = 0;
  std::array<uint8_t, kRecvBufferSize> chunk{};
  std::array<uint8_t, kBytesPerTick> tick_bytes{};
  std::array<uint8_t, kPendingSize> batch{};

  // Moves as many waiting socket bytes into the ring as it can take; the rest stay in the
  // socket for a later read event or tick.
  void PullFromSocket() {
    const int room = recv_buffer.Free();
    if (room <= 0) return;
    const int waiting = socket.BytesWaiting();
    if (waiting <= 0) return;
    const int n = std::min({waiting, room, kRecvBufferSize});
    const int got = socket.Read(chunk.data(), n);
    if (got <= 0) return;
    recv_buffer.Write(std::min(got, n), chunk.data());
  }

  // Writes bytes to the socket; what it does not take becomes the pending block.
  void WriteOut(const uint8_t* bytes, int length) {
    const int taken = socket.Write(bytes, length);
    if (taken >= length) {
      send_queue.ClearPending();
      return;
    }
    const int kept = taken > 0 ? taken : 0;
    send_queue.SetPending(length - kept, bytes + kept);
    write_ready = false;
  }
};

TFrmSockets::TFrmSockets(ClientSocket& socket, ConnectionListener& listener)
    : state_(std::make_unique<State>(socket, listener)) {
  socket.SetAddress("127.0.0.1");
  socket.SetPort(2000);
  socket.SetEvents(this);
}

TFrmSockets::~TFrmSockets() {
  state_->socket.SetEvents(nullptr);
}

bool TFrmSockets::SendData(int length, const uint8_t* bytes) {
  State& s = *state_;
  if (!s.connected) return false;
  if (length < 1 || length > kMaxMessageBytes || bytes == nullptr) {
    Log(LogLevel::kWarning, "message of %d bytes refused: it must be 1..%d bytes", length,
        kMaxMessageBytes);
    return false;
  }
  if (!s.send_queue.Add(length, bytes)) {
    Log(LogLevel::kWarning, "send queue full: message type %d (%d bytes) refused", bytes[0],
        length);
    return false;
  }
  if (s.trace != nullptr) s.trace->Sent(bytes, length);
  return true;
}

bool TFrmSockets::SendCommand(uint8_t type) {
  const uint8_t message[3] = {type, 0, 0};
  return SendData(3, message);
}

void TFrmSockets::FlushSend() {
  State& s = *state_;
  if (!s.write_ready) return;
  const uint8_t* pending = nullptr;
  const int pending_len = s.send_queue.GetPending(pending);
  if (pending_len > 0) {
    // Whatever is left of the last batch goes first, alone.
    s.WriteOut(pending, pending_len);
    return;
  }
  if (!s.connected) return;
  int total = 0;
  const uint8_t* bytes = nullptr;
  int length = 0;
  while (total <= kBatchLimit && s.send_queue.FetchView(bytes, length)) {
    total += EncodeFrameText(bytes, length, s.batch.data() + total);
  }
  if (total == 0) return;
  s.WriteOut(s.batch.data(), total);
}

void TFrmSockets::FlushForClose() {
  State& s = *state_;
  // The queue holds at most a few batches; each round sends the pending block or one batch.
  for (int round = 0; round < 32 && s.write_ready && s.connected; ++round) {
    const uint8_t* pending = nullptr;
    if (s.send_queue.GetPending(pending) == 0 && s.send_queue.Empty()) return;
    FlushSend();
  }
}

void TFrmSockets::ProcessReceived() {
  State& s = *state_;
  if (s.connected) s.PullFromSocket();
  const int n = s.recv_buffer.Read(kBytesPerTick, s.tick_bytes.data());
  if (n == 0) return;
  // The ring may have been full: refill it now so that the bytes still in the socket come
  // through even if no further read event is reported for them.
  if (s.connected) s.PullFromSocket();
  const uint32_t resets = s.resets;
  for (int i = 0; i < n; ++i) {
    if (!AddFrameChar(s.frame_text, s.tick_bytes[i])) continue;
    DecodeFrame(s.frame_text, s.recv_msg);
    ClearFrame(s.frame_text);
    if (s.trace != nullptr) s.trace->Received(s.recv_msg.Data.data(), s.recv_msg.Len);
    s.listener.ProcessMessage(s.recv_msg);
    if (s.resets != resets) return;  // the connection ended inside the dispatch
  }
}

void TFrmSockets::ResetBuffers() {
  State& s = *state_;
  s.frame_text.Len = 0;
  s.frame_text.Data.fill(0);
  s.recv_msg.Len = 0;
  s.recv_msg.Data.fill(0);
  s.recv_buffer.Clear();
  s.send_queue.Clear();
  s.send_queue.ClearPending();
  ++s.resets;
}

bool TFrmSockets::Connected() const {
  return state_->connected;
}
bool TFrmSockets::WriteReady() const {
  return state_->write_ready;
}
ClientSocket& TFrmSockets::MainSocket() {
  return state_->socket;
}
void TFrmSockets::SetTrace(MessageTrace* trace) {
  state_->trace = trace;
}
const TComData& TFrmSockets::FrameText() const {
  return state_->frame_text;
}
const TComData& TFrmSockets::RecvMsg() const {
  return state_->recv_msg;
}
const TBufferClass& TFrmSockets::RecvBuffer() const {
  return state_->recv_buffer;
}
const TComDataList& TFrmSockets::SendQueue() const {
  return state_->send_queue;
}

void TFrmSockets::OnConnect() {
  State& s = *state_;
  s.connected = true;
  ResetBuffers();
  s.listener.ConnectionEvent(ConnectionState::kConnected);
}

void TFrmSockets::OnDisconnect() {
  State& s = *state_;
  s.listener.ConnectionEvent(ConnectionState::kDisconnected);
  s.connected = false;
  ResetBuffers();
}

void TFrmSockets::OnRead() {
  state_->PullFromSocket();
}

void TFrmSockets::OnWrite() {
  state_->write_ready = true;
}

void TFrmSockets::OnError(int& code) {
  State& s = *state_;
  const int reported = code;
  code = 0;
  if (s.connected) {
    Log(LogLevel::kWarning, "connection to %s:%d lost: %s (%d)", s.socket.Address().c_str(),
        s.socket.Port(), SocketErrorText(reported).c_str(), reported);
  } else {
    Log(LogLevel::kWarning, "cannot connect to %s:%d: %s (%d)", s.socket.Address().c_str(),
        s.socket.Port(), SocketErrorText(reported).c_str(), reported);
  }
  if (reported == kErrorConnectionRefused || reported == kErrorTimedOut) {
    s.listener.ConnectFailed();
  } else if (!s.connected) {
    s.listener.ConnectNotMade(reported);
  }
  s.socket.Close();
  s.connected = false;
  ResetBuffers();
}

}  // namespace vh
