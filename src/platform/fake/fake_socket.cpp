/*
 * Plays a server connection in memory, with Poll delivering the events. Open only starts
 * connecting; a later Poll ends the connect, and the Polls after it report reading, then writing,
 * then the peer's close. Open and Close raise generation_ when they change the state, and Poll
 * compares it after a handler before going on, so a handler may close or reopen the socket without
 * the rest of that Poll touching the new connection.
 */
#include "platform/fake/fake_socket.h"

#include <algorithm>
#include <cstring>

namespace vh {

void FakeSocket::Open() {
  if (Active()) return;
  ++open_count_;
  opened_address_ = address_;
  opened_port_ = port_;
  state_ = State::kConnecting;
  ++generation_;
  // From here on, what was scripted for the previous connection is dropped: CompleteConnect, Fail,
  // PeerClose and PushIncoming count only when called after Open. Written bytes and queued write
  // results stay.
  connect_due_ = connect_outcome_.has_value();
  completion_.reset();
  pending_error_.reset();
  peer_closed_ = false;
  want_write_ = false;
  incoming_.clear();
}

void FakeSocket::Close() {
  if (state_ == State::kClosed) return;
  const bool was_connected = state_ == State::kConnected;
  state_ = State::kClosed;
  ++generation_;
  ++close_count_;
  incoming_.clear();
  pending_error_.reset();
  want_write_ = false;
  // The state is already closed here, so the handler may call Open. A connect that never finished
  // ends without OnDisconnect.
  if (was_connected && events_ != nullptr) events_->OnDisconnect();
}

int FakeSocket::BytesWaiting() {
  if (state_ != State::kConnected) return 0;
  return static_cast<int>(std::min<size_t>(incoming_.size(), kUnlimited));
}

int FakeSocket::Read(void* dest, int n) {
  if (state_ != State::kConnected || incoming_.empty() || n <= 0 || dest == nullptr) return -1;
  const int count = static_cast<int>(std::min<size_t>(incoming_.size(), static_cast<size_t>(n)));
  auto* out = static_cast<uint8_t*>(dest);
  std::copy_n(incoming_.begin(), count, out);
  incoming_.erase(incoming_.begin(), incoming_.begin() + count);
  return count;
}

int FakeSocket::NextWriteTake(bool consume) {
  if (!write_results_.empty()) {
    const int result = write_results_.front();
    if (consume) write_results_.pop_front();
    return result;
  }
  return write_limit_;
}

int FakeSocket::Write(const void* src, int n) {
  if (state_ != State::kConnected) {
    write_calls_.push_back({n, 0});
    return 0;
  }
  if (n <= 0 || src == nullptr) {
    write_calls_.push_back({n, 0});
    return 0;
  }
  const int take = NextWriteTake(true);
  int result;
  if (take <= 0) {
    result = -1;
  } else {
    result = std::min(take, n);
    const auto* bytes = static_cast<const uint8_t*>(src);
    written_.insert(written_.end(), bytes, bytes + result);
  }
  // With 10 bytes asked and a limit of 4, 4 are taken and a later Poll sends OnWrite.
  if (result < n) want_write_ = true;
  write_calls_.push_back({n, result});
  return result;
}

void FakeSocket::PushIncoming(const std::string& bytes) {
  incoming_.insert(incoming_.end(), bytes.begin(), bytes.end());
}

void FakeSocket::PushIncoming(const std::vector<uint8_t>& bytes) {
  incoming_.insert(incoming_.end(), bytes.begin(), bytes.end());
}

void FakeSocket::ReportError(int code) {
  const unsigned generation = generation_;
  if (events_ != nullptr) events_->OnError(code);
  // The handler may have closed (and even reopened) the socket; close only what failed.
  if (generation == generation_) Close();
}

void FakeSocket::Poll() {
  ++poll_count_;
  if (state_ == State::kClosed) return;
  const unsigned generation = generation_;
  if (pending_error_) {
    const int code = *pending_error_;
    pending_error_.reset();
    ReportError(code);
    return;
  }
  if (state_ == State::kConnecting) {
    std::optional<int> outcome;
    if (connect_due_) {
      // The code is read now, not at Open, so a SetConnectOutcome in between still counts; nullopt
      // set by then becomes 0, success.
      outcome = connect_outcome_.value_or(0);
      connect_due_ = false;
    } else if (completion_) {
      outcome = completion_;
      completion_.reset();
    }
    if (!outcome) return;
    if (*outcome != 0) {
      ReportError(*outcome);
      return;
    }
    state_ = State::kConnected;
    if (events_ != nullptr) events_->OnConnect();
    if (generation != generation_) return;
    if (events_ != nullptr) events_->OnWrite();
    return;
  }
  if (!incoming_.empty()) {
    if (events_ != nullptr) events_->OnRead();
    if (generation != generation_) return;
  }
  // Only peeks, so the queued result stays for the client's next Write; a -1 at the front holds
  // OnWrite back until a Write uses it up.
  if (want_write_ && NextWriteTake(false) > 0) {
    want_write_ = false;
    if (events_ != nullptr) events_->OnWrite();
    if (generation != generation_) return;
  }
  if (peer_closed_ && incoming_.empty()) Close();
}

}  // namespace vh
