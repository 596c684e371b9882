#include "recorded_play.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "net/com_data.h"
#include "net/frame_codec.h"
#include "server/network/server_process.h"

namespace vh::seeds {
namespace {

std::vector<uint8_t> Message(std::initializer_list<uint8_t> bytes) {
  return bytes;
}

// Log-on or account creation: type, then 32-byte ID and 32-byte password fields.
std::vector<uint8_t> Credentials(uint8_t type, const char* id, const char* password) {
  // The size is 1 + 32 + 32, which puts the password at 33. The zero fill pads both fields, since
  // only the characters are copied and not the end mark.
  std::vector<uint8_t> m(65, 0);
  m[0] = type;
  std::memcpy(&m[1], id, std::strlen(id));
  std::memcpy(&m[33], password, std::strlen(password));
  return m;
}

// The second byte counts the text: "hello 2" becomes 22, 7, 0 and its seven characters.
std::vector<uint8_t> Chat(const std::string& text) {
  std::vector<uint8_t> m = {22, static_cast<uint8_t>(text.size()), 0};
  m.insert(m.end(), text.begin(), text.end());
  return m;
}

class Connection {
 public:
  explicit Connection(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(fd_);
      // Minus one makes ok() false and keeps the destructor from closing the descriptor a second
      // time.
      fd_ = -1;
    }
  }
  ~Connection() {
    if (fd_ >= 0) close(fd_);
  }
  bool ok() const { return fd_ >= 0; }

  void Send(const std::vector<uint8_t>& message, RecordedPlay& play) {
    const std::vector<uint8_t> frame = EncodeWire(message);
    play.from_client.insert(play.from_client.end(), frame.begin(), frame.end());
    size_t at = 0;
    // write may take only part of the frame, so the loop goes on from the first byte not yet
    // taken.
    while (at < frame.size()) {
      const ssize_t n = write(fd_, frame.data() + at, frame.size() - at);
      if (n <= 0) return;
      at += static_cast<size_t>(n);
    }
  }

  // Reads what arrives within ms milliseconds.
  void Receive(int ms, RecordedPlay& play) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return;
      pollfd p{fd_, POLLIN, 0};
      // After a timeout or an interrupted poll the time left is worked out afresh, so the total
      // wait does not grow.
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      uint8_t buffer[4096];
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) return;
      play.from_server.insert(play.from_server.end(), buffer, buffer + n);
    }
  }

 private:
  int fd_ = -1;
};

}  // namespace

std::vector<uint8_t> EncodeWire(const std::vector<uint8_t>& message) {
  TComData source;
  const size_t n = std::min<size_t>(message.size(), kMaxMessageBytes);
  std::memcpy(source.Data.data(), message.data(), n);
  source.Len = static_cast<int32_t>(n);
  TComData frame;
  EncodeMessage(source, frame);
  return std::vector<uint8_t>(frame.Data.begin(), frame.Data.begin() + frame.Len);
}

std::vector<std::vector<uint8_t>> DecodeWire(const std::vector<uint8_t>& wire) {
  std::vector<std::vector<uint8_t>> messages;
  TComData frame;
  ClearFrame(frame);
  for (uint8_t ch : wire) {
    // A true answer marks the byte that completes a frame. Bytes of an unfinished frame at the end
    // of wire yield no message.
    if (!AddFrameChar(frame, ch)) continue;
    TComData message;
    DecodeFrame(frame, message);
    ClearFrame(frame);
    messages.emplace_back(message.Data.begin(), message.Data.begin() + message.Len);
  }
  return messages;
}

bool RecordPlay(const std::string& data_dir, int play_ms, RecordedPlay& play, std::string& error) {
  server::ServerProcess server;
  if (!server.Start(
          {"--world", data_dir, "--seed", "7", "--db", ":memory:", "--hash-cost", "minimum"},
          error))
    return false;
  Connection link(server.Port());
  if (!link.ok()) {
    error = "cannot connect to the world server";
    return false;
  }
  link.Send(Message({2, 10, 0}), play);                     // version
  link.Send(Message({255, 0x78, 0x56, 0x34, 0x12}), play);  // machine number
  link.Send(Credentials(4, "seeder", "seedpass"), play);    // create the account
  link.Receive(300, play);
  link.Send(Credentials(3, "seeder", "seedpass"), play);  // log on
  link.Receive(500, play);
  // Walk a square, turn, strike, chat, pick up, probe; the world answers and lives on.
  const uint8_t walk[] = {2, 2, 4, 4, 6, 6, 0, 0};
  // The waits of 300 and 500 ms above count as spent. Only nominal waits are added up: with
  // play_ms 1300, rounds start at 800 and 1050, and with 800 or less there are none.
  int elapsed = 800;
  for (int round = 0; elapsed < play_ms; ++round) {
    const uint8_t dir = walk[round % 8];
    link.Send(Message({21, dir, 0, 33, 0, 33, 0}), play);  // step
    // The different divisors vary the mix: round 1 only steps and strikes, while round 9 steps,
    // turns, strikes and picks up.
    if (round % 3 == 0) link.Send(Message({20, static_cast<uint8_t>((dir + 1) % 8), 0}), play);
    if (round % 4 == 1) link.Send(Message({23, dir, 0}), play);  // strike
    if (round % 5 == 2) link.Send(Chat("hello " + std::to_string(round)), play);
    if (round % 6 == 3) link.Send(Message({31, 0, 0}), play);  // pick up
    if (round % 7 == 4) link.Send(Message({52, 0, 0}), play);  // probe
    if (round % 9 == 5) link.Send(Message({25, 1, 0}), play);  // cast without a target
    link.Receive(250, play);
    elapsed += 250;
  }
  link.Send(Message({1, 0, 0}), play);  // leave
  link.Receive(200, play);
  server.Stop();
  // Nothing here clears play, so this test speaks for the present run only if from_server came in
  // empty.
  if (play.from_server.empty()) {
    error = "the world server sent nothing";
    return false;
  }
  return true;
}

}  // namespace vh::seeds
