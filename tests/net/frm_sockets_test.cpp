#include "net/frm_sockets.h"

#include "net/frame_codec.h"
#include "platform/fake/fake_socket.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vh {
namespace {

struct Listener : ConnectionListener {
  void ProcessMessage(const TComData& message) override {
    // Every byte after Len must read as zero.
    for (int i = message.Len; i < kComDataSize; ++i) {
      if (message.Data[i] != 0) {
        ADD_FAILURE() << "byte " << i << " after the message is " << int(message.Data[i]);
        break;
      }
    }
    messages.emplace_back(message.Data.begin(), message.Data.begin() + message.Len);
    log.push_back("message");
    if (on_message) on_message(message);
  }
  void ConnectionEvent(ConnectionState state) override {
    log.emplace_back(ConnectionStateName(state));
  }
  void ConnectFailed() override { log.push_back("connect failed"); }

  std::vector<std::vector<uint8_t>> messages;
  std::vector<std::string> log;
  std::function<void(const TComData&)> on_message;
};

// Writes into a log it does not own; given listener.log, trace and listener entries land in one
// sequence whose order can be compared.
struct Trace : MessageTrace {
  explicit Trace(std::vector<std::string>& l) : log(l) {}
  void Received(const uint8_t* bytes, int length) override {
    log.push_back("received " + std::to_string(length ? bytes[0] : -1));
  }
  void Sent(const uint8_t* bytes, int length) override {
    log.push_back("sent " + std::to_string(bytes[0]) + "/" + std::to_string(length));
  }
  std::vector<std::string>& log;
};

// The buffer is sized exactly by EncodedFrameLength, so the whole of it becomes the string: 30
// bytes give 42 characters, 750 give 1002.
std::string Frame(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> out(EncodedFrameLength(static_cast<int>(bytes.size())));
  EncodeFrameText(bytes.data(), static_cast<int>(bytes.size()), out.data());
  return std::string(out.begin(), out.end());
}

// Decoded messages come back in whole groups of three, filled up with zeros. Length 4 gives (4 +
// 2) / 3 * 3 = 6, while 3 stays 3.
std::vector<uint8_t> Padded(std::vector<uint8_t> bytes) {
  bytes.resize((bytes.size() + 2) / 3 * 3, 0);
  return bytes;
}

// Bytes count up from type and wrap at 256: Msg(4, 254) is 254, 255, 0, 1. A different type for
// each message makes a lost or swapped one show up. n must be at least 1, because v[0] is written.
std::vector<uint8_t> Msg(int n, uint8_t type) {
  std::vector<uint8_t> v(n);
  for (int i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(type + i);
  v[0] = type;
  return v;
}

class Connection : public ::testing::Test {
 protected:
  // The connect completes: the connect event, then the first write-ready event.
  void ConnectNow() {
    socket.Open();
    socket.Poll();
    ASSERT_TRUE(frm.Connected());
    ASSERT_TRUE(frm.WriteReady());
  }
  // Bytes arrive from the peer; with notify, a read event reports them.
  void Arrive(const std::string& bytes, bool notify = true) {
    socket.PushIncoming(bytes);
    // OnRead is called directly instead of through Poll, so the bytes are taken at once; without
    // it they wait in the socket.
    if (notify) frm.OnRead();
  }
  // The size asked for by every write call so far.
  std::vector<int> WriteSizes() const {
    std::vector<int> sizes;
    for (const FakeSocket::WriteCall& call : socket.write_calls()) sizes.push_back(call.asked);
    return sizes;
  }
  bool Send(const std::vector<uint8_t>& m) {
    return frm.SendData(static_cast<int>(m.size()), m.data());
  }

  FakeSocket socket;
  Listener listener;
  // Built from the two members above, so it must be declared after them; it is also destroyed
  // before them.
  TFrmSockets frm{socket, listener};
};

TEST_F(Connection, DefaultsAndConnectEvent) {
  EXPECT_EQ(socket.Address(), "127.0.0.1");
  EXPECT_EQ(socket.Port(), 2000);
  EXPECT_FALSE(frm.Connected());
  EXPECT_FALSE(frm.WriteReady());
  ConnectNow();
  EXPECT_EQ(listener.log, (std::vector<std::string>{"CONNECTED"}));
}

TEST_F(Connection, NothingSentBeforeTheConnection) {
  EXPECT_FALSE(frm.SendCommand(2));
  frm.OnWrite();
  frm.FlushSend();
  ConnectNow();
  frm.FlushSend();
  // The command refused before the connect was not kept for later: the first flush after
  // connecting finds nothing.
  EXPECT_TRUE(socket.written().empty());
  ASSERT_TRUE(frm.SendCommand(52));
  frm.FlushSend();
  EXPECT_EQ(socket.WrittenText(), Frame({52, 0, 0}));
}

TEST_F(Connection, FlushSendBatchesAboutFourKilobytes) {
  ConnectNow();
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(Send(Msg(750, static_cast<uint8_t>(10 + i))));
  frm.FlushSend();
  // Each message makes 1002 characters. Four give 4008, and the batch still takes a fifth whole,
  // ending at 5 * 1002 = 5010.
  ASSERT_EQ(WriteSizes(), std::vector<int>{5010});
  EXPECT_EQ(frm.SendQueue().Count(), 5);
  std::string expected;
  for (int i = 0; i < 5; ++i) expected += Frame(Msg(750, static_cast<uint8_t>(10 + i)));
  EXPECT_EQ(socket.WrittenText(), expected);
  frm.FlushSend();
  EXPECT_EQ(WriteSizes(), (std::vector<int>{5010, 5010}));
  EXPECT_TRUE(frm.SendQueue().Empty());
}

TEST_F(Connection, BlockedBatchGoesOutFirstAfterTheWriteEvent) {
  ConnectNow();
  ASSERT_TRUE(frm.SendCommand(21));
  socket.QueueWriteResult(-1);
  frm.FlushSend();
  EXPECT_FALSE(frm.WriteReady());
  EXPECT_TRUE(socket.written().empty());
  ASSERT_TRUE(frm.SendCommand(22));
  frm.FlushSend();  // not write-ready: nothing happens
  EXPECT_EQ(socket.write_calls().size(), 1u);
  frm.OnWrite();
  frm.FlushSend();  // the pending block, alone
  EXPECT_EQ(socket.WrittenText(), Frame({21, 0, 0}));
  frm.FlushSend();
  EXPECT_EQ(socket.WrittenText(), Frame({21, 0, 0}) + Frame({22, 0, 0}));
}

TEST_F(Connection, PartialWriteKeepsTheRest) {
  ConnectNow();
  ASSERT_TRUE(Send(Msg(30, 40)));
  // The frame has 42 characters. The first write takes 7, leaving 35; the second takes 5, leaving
  // 30, which the third takes whole.
  socket.QueueWriteResult(7);
  socket.QueueWriteResult(5);
  frm.FlushSend();
  frm.OnWrite();
  frm.FlushSend();
  frm.OnWrite();
  frm.FlushSend();
  EXPECT_EQ(WriteSizes(), (std::vector<int>{42, 35, 30}));
  EXPECT_EQ(socket.WrittenText(), Frame(Msg(30, 40)));
}

TEST_F(Connection, FlushForCloseSendsThePendingBlockAndEveryQueuedMessage) {
  ConnectNow();
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(Send(Msg(750, static_cast<uint8_t>(10 + i))));
  // Of the first batch's 5010 characters 1000 go out and 4010 stay pending, while five messages
  // still wait in the queue.
  socket.QueueWriteResult(1000);
  frm.FlushSend();  // part of the first batch goes, the rest is pending
  frm.OnWrite();
  ASSERT_TRUE(frm.SendCommand(1));
  // One call must send everything in order: the pending rest, the five queued messages, then the
  // command added last.
  frm.FlushForClose();
  std::string expected;
  for (int i = 0; i < 10; ++i) expected += Frame(Msg(750, static_cast<uint8_t>(10 + i)));
  EXPECT_EQ(socket.WrittenText(), expected + Frame({1, 0, 0}));
  EXPECT_TRUE(frm.SendQueue().Empty());

  // A socket that stops taking data ends the closing flush at once.
  ASSERT_TRUE(frm.SendCommand(1));
  socket.QueueWriteResult(-1);
  frm.FlushForClose();
  EXPECT_FALSE(frm.WriteReady());
}

TEST_F(Connection, FullQueueRefusesAndKeepsWhatWaits) {
  ConnectNow();
  int queued = 0;
  testing::internal::CaptureStderr();
  while (Send(Msg(3000, static_cast<uint8_t>(queued)))) ++queued;
  const std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_NE(warnings.find("send queue full"), std::string::npos) << warnings;
  EXPECT_EQ(queued, 3);  // 0, 3000, 6000 (running on to 9000); then the writer is back at 0
  for (int i = 0; i < queued; ++i) {
    frm.FlushSend();
  }
  std::string expected;
  for (int i = 0; i < queued; ++i) expected += Frame(Msg(3000, static_cast<uint8_t>(i)));
  EXPECT_EQ(socket.WrittenText(), expected);
  // Draining the queue frees its space, so a message of the refused size fits again.
  EXPECT_TRUE(Send(Msg(3000, 9)));
}

TEST_F(Connection, MessagesTooLongForAFrameAreRefused) {
  ConnectNow();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Send(Msg(kMaxMessageBytes + 1, 1)));
  EXPECT_FALSE(frm.SendData(0, nullptr));
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(Send(Msg(kMaxMessageBytes, 1)));
  frm.FlushSend();
  EXPECT_EQ(socket.WrittenText(), Frame(Msg(kMaxMessageBytes, 1)));
}

TEST_F(Connection, FramesAcrossReadsAndTicks) {
  ConnectNow();
  const std::string a = Frame({7, 1, 2}), b = Frame({8, 3, 4, 5}), c = Frame({9});
  Arrive(a.substr(0, 3));
  frm.ProcessReceived();
  EXPECT_TRUE(listener.messages.empty());
  // The rest of a completes it, the line end between frames is skipped, and b and c follow in the
  // same tick. The 4 bytes of b come back as 6, the single byte of c as 3.
  Arrive(a.substr(3) + "\r\n" + b + c);
  frm.ProcessReceived();
  EXPECT_EQ(listener.messages,
            (std::vector<std::vector<uint8_t>>{{7, 1, 2}, Padded({8, 3, 4, 5}), {9, 0, 0}}));
}

TEST_F(Connection, ShortMessageAfterALongOneReadsZeroAfterItsEnd) {
  ConnectNow();
  // The long message has nonzero bytes right after position 2; if they were not cleared, the
  // listener would report the first one.
  Arrive(Frame(Msg(600, 0xEE)) + Frame({5}));
  frm.ProcessReceived();  // the listener checks the bytes after Len
  ASSERT_EQ(listener.messages.size(), 2u);
  EXPECT_EQ(listener.messages[1], (std::vector<uint8_t>{5, 0, 0}));
}

TEST_F(Connection, BytesBeyondTheRingWaitInTheSocketAndAreNeverLost) {
  ConnectNow();
  // 12 frames of 1002 characters: 12024 bytes, more than the ring holds, in one read event.
  std::string burst;
  for (int i = 0; i < 12; ++i) burst += Frame(Msg(750, static_cast<uint8_t>(i)));
  Arrive(burst);
  EXPECT_EQ(frm.RecvBuffer().Count(), kRecvBufferCapacity);
  EXPECT_EQ(socket.BytesWaiting(), static_cast<int>(burst.size()) - kRecvBufferCapacity);
  Arrive("", /*notify=*/true);  // a read event while the ring is full takes nothing
  EXPECT_EQ(frm.RecvBuffer().Count(), kRecvBufferCapacity);
  // Each tick has to refill the ring from the socket itself, because no read event will report the
  // bytes left there.
  for (int tick = 0; tick < 4; ++tick) frm.ProcessReceived();  // no further read events
  ASSERT_EQ(listener.messages.size(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(listener.messages[i], Msg(750, static_cast<uint8_t>(i)));
  EXPECT_EQ(socket.BytesWaiting(), 0);
}

TEST_F(Connection, AChunkOfTheRingSizeIsKeptWhole) {
  ConnectNow();
  std::string chunk = std::string(8192 - 6, 'a') + ";;;;.\n";  // one over-long frame...
  chunk += Frame({3, 2, 1});                                   // ...then a good one
  Arrive(chunk);
  for (int tick = 0; tick < 3; ++tick) frm.ProcessReceived();
  EXPECT_EQ(listener.messages, (std::vector<std::vector<uint8_t>>{{3, 2, 1}}));
}

TEST_F(Connection, OverLongFrameIsDroppedAndReceptionResumes) {
  ConnectNow();
  Arrive(std::string(5000, 'z') + "." + Frame({6, 6, 6}));
  for (int tick = 0; tick < 2; ++tick) frm.ProcessReceived();
  EXPECT_EQ(listener.messages, (std::vector<std::vector<uint8_t>>{{6, 6, 6}}));
}

TEST_F(Connection, DisconnectDiscardsEverything) {
  ConnectNow();
  ASSERT_TRUE(frm.SendCommand(30));
  ASSERT_TRUE(frm.SendCommand(31));
  socket.QueueWriteResult(-1);
  frm.FlushSend();  // both become the pending block
  ASSERT_TRUE(frm.SendCommand(32));
  // Two of the frame's 6 characters, which ProcessReceived moves into FrameText to wait for the
  // rest.
  const std::string half = Frame({9, 9, 9}).substr(0, 2);
  Arrive(half);
  frm.ProcessReceived();
  Arrive(Frame({10, 10, 10}), /*notify=*/true);  // still in the ring
  // Close reports the disconnect at once, without a Poll. Data now waits in four places: the
  // pending block, the send queue, the partial frame and the ring.
  socket.Close();
  EXPECT_EQ(listener.log, (std::vector<std::string>{"CONNECTED", "DISCONNECTED"}));
  EXPECT_FALSE(frm.Connected());
  EXPECT_EQ(frm.FrameText().Len, 0);
  EXPECT_EQ(frm.RecvBuffer().Count(), 0);
  EXPECT_TRUE(frm.SendQueue().Empty());
  const uint8_t* pending = nullptr;
  EXPECT_EQ(frm.SendQueue().GetPending(pending), 0);

  ConnectNow();
  frm.FlushSend();
  EXPECT_TRUE(socket.written().empty());
  // Characters left over from the half frame would spoil this one, so it also proves that the new
  // connection starts empty.
  Arrive(Frame({11, 0, 0}));
  frm.ProcessReceived();
  EXPECT_EQ(listener.messages, (std::vector<std::vector<uint8_t>>{{11, 0, 0}}));
}

TEST_F(Connection, DispatchThatEndsTheConnectionStopsTheRestOfTheTick) {
  ConnectNow();
  // The handler closes the socket while ProcessReceived is still running, with the frame for 67
  // already received.
  listener.on_message = [&](const TComData& m) {
    if (m.Data[0] == 66) socket.Close();
  };
  Arrive(Frame({66, 0, 0}) + Frame({67, 0, 0}));
  frm.ProcessReceived();
  EXPECT_EQ(listener.messages.size(), 1u);
  EXPECT_EQ(frm.FrameText().Len, 0);
}

TEST_F(Connection, ErrorEvents) {
  struct Case {
    int code;
    bool connect_failed;
  };
  for (const Case& c :
       {Case{kErrorConnectionRefused, true}, Case{kErrorTimedOut, true}, Case{10054, false}}) {
    FakeSocket s;
    Listener l;
    TFrmSockets f(s, l);
    s.Open();
    s.Poll();
    ASSERT_TRUE(f.SendCommand(1));
    // OnError takes the code by reference and sets it to 0; the case keeps its own value for the
    // failure text.
    int code = c.code;
    f.OnError(code);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(f.Connected());
    EXPECT_FALSE(s.Active());
    EXPECT_EQ(s.close_count(), 1);
    EXPECT_TRUE(f.SendQueue().Empty());
    // Of these codes, the refused and timed-out ones tell the listener that connecting failed;
    // 10054 just ends the connection.
    const bool failed = std::find(l.log.begin(), l.log.end(), "connect failed") != l.log.end();
    EXPECT_EQ(failed, c.connect_failed) << c.code;
  }
}

TEST_F(Connection, TraceSeesQueuedAndDecodedMessages) {
  Trace trace(listener.log);
  frm.SetTrace(&trace);
  EXPECT_FALSE(frm.SendCommand(2));  // not queued: not traced
  ConnectNow();
  ASSERT_TRUE(frm.SendCommand(52));
  Arrive(Frame({253, 0, 0}));
  frm.ProcessReceived();
  // No flush is made, yet the send is traced, so tracing happens on queueing. On the way in, the
  // trace comes before the listener's own entry.
  EXPECT_EQ(listener.log,
            (std::vector<std::string>{"CONNECTED", "sent 52/3", "received 253", "message"}));
}

}  // namespace
}  // namespace vh
