#include "platform/ime/ime_client.h"

#include <iterator>
#include <utility>

#include "platform/cp949.h"
#include "platform/log.h"

namespace vh {

namespace {

// How many answered keys are kept to recognise one the engine hands back late.
constexpr size_t kRecentKeys = 8;

}  // namespace

ImeClient::ImeClient(Clock& clock, std::unique_ptr<ImeEngine> engine, int timeout_ms)
    : clock_(clock), engine_(std::move(engine)), timeout_ms_(timeout_ms) {
  engine_->SetListener(this);
}

ImeClient::~ImeClient() {
  engine_->SetListener(nullptr);
}

void ImeClient::Key(ImeKey key) {
  waiting_.push_back(Waiting{true, std::move(key)});
  Pump();
}

void ImeClient::Pass(const InputEvent& event) {
  Waiting w;
  w.key.event = event;
  waiting_.push_back(std::move(w));
  Pump();
}

void ImeClient::SetFocus(bool in) {
  if (in == focused_) return;
  // What waits for the engine when the focus moves goes out as it is, in order.
  if (!in) {
    if (out_serial_ != 0) GiveUp();
    for (; !waiting_.empty(); waiting_.pop_front()) Deliver(waiting_.front().key);
  }
  focused_ = in;
  Log(LogLevel::kInfo, "input method: focus %s", in ? "in" : "out");
  if (!alive_) return;
  if (in) {
    engine_->FocusIn();
  } else {
    engine_->Reset();
    engine_->FocusOut();
    kept_ = composition_;
    composition_.clear();
  }
}

void ImeClient::WindowFocus(bool in) {
  if (!focused_ || !alive_) return;
  if (in) {
    engine_->FocusIn();
  } else {
    engine_->FocusOut();
  }
}

void ImeClient::SetCaret(int x, int y, int width, int height) {
  if (alive_) engine_->SetCaret(x, y, width, height);
}

void ImeClient::SetHangul(bool hangul) {
  if (alive_) engine_->SetHangul(hangul);
}

int ImeClient::fd() const {
  return alive_ ? engine_->fd() : -1;
}

short ImeClient::events() const {
  return alive_ ? engine_->events() : 0;
}

int ImeClient::WaitMs() {
  if (out_serial_ == 0) return -1;
  const int32_t left = timeout_ms_ - Elapsed(clock_.Now(), out_since_);
  return left > 0 ? left : 0;
}

void ImeClient::Process() {
  if (alive_) engine_->Dispatch();
  if (out_serial_ != 0 && WaitMs() == 0) {
    if (!warned_slow_) {
      Log(LogLevel::kWarning, "the input method (%s) did not answer a key within %d ms",
          engine_->name(), timeout_ms_);
      warned_slow_ = true;
    }
    // Given up: the key goes out as it is; a late answer is recognised by its serial.
    GiveUp();
  }
  Pump();
}

bool ImeClient::Next(InputEvent& event) {
  if (ready_.empty()) return false;
  event = std::move(ready_.front());
  ready_.pop_front();
  return true;
}

void ImeClient::Pump() {
  while (out_serial_ == 0 && !waiting_.empty()) {
    Waiting w = std::move(waiting_.front());
    waiting_.pop_front();
    if (!w.is_key || !alive_ || !focused_) {
      Deliver(w.key);
      continue;
    }
    const uint64_t serial =
        engine_->SendKey(w.key.keysym, w.key.keycode, w.key.state, w.key.release);
    if (serial == 0) {
      Deliver(w.key);
      continue;
    }
    out_serial_ = serial;
    out_key_ = std::move(w.key);
    out_since_ = clock_.Now();
    out_forwarded_ = false;
  }
}

void ImeClient::Deliver(const ImeKey& key) {
  if (key.event.type != InputEvent::Type::kNone) ready_.push_back(key.event);
  if (!key.text.empty()) {
    InputEvent text;
    text.type = InputEvent::Type::kText;
    text.text = key.text;
    text.shift = key.event.shift;
    ready_.push_back(std::move(text));
  }
}

void ImeClient::CloseComposition() {
  if (composition_.empty()) return;
  composition_.clear();
  InputEvent closed;
  closed.type = InputEvent::Type::kComposition;
  ready_.push_back(std::move(closed));
}

void ImeClient::GiveUp() {
  // A key the engine has handed back already went out.
  if (!out_forwarded_) Deliver(out_key_);
  Finish(true);
}

void ImeClient::Finish(bool delivered) {
  recent_.push_back(Recent{out_key_, delivered});
  if (recent_.size() > kRecentKeys) recent_.pop_front();
  out_serial_ = 0;
  out_forwarded_ = false;
}

void ImeClient::OnCommit(const std::string& utf8) {
  if (!focused_) return;
  // The input method (and its engine, each in turn) may flush it more than once.
  if (!kept_.empty() && Utf8ToCp949(utf8) == kept_) return;
  // The composition closes before its text arrives, so that an edit never takes the commit
  // for one that an Enter made.
  CloseComposition();
  InputEvent text;
  text.type = InputEvent::Type::kText;
  text.text = Utf8ToCp949(utf8);
  if (!text.text.empty()) ready_.push_back(std::move(text));
}

void ImeClient::OnPreedit(const std::string& utf8) {
  if (!focused_) return;
  std::string cp949 = Utf8ToCp949(utf8);
  if (cp949 == composition_) return;
  composition_ = cp949;
  InputEvent composing;
  composing.type = InputEvent::Type::kComposition;
  composing.text = std::move(cp949);
  ready_.push_back(std::move(composing));
}

void ImeClient::OnForwardKey(uint32_t keysym, uint32_t /*keycode*/, uint32_t /*state*/,
                             bool release) {
  if (out_serial_ != 0 && !out_forwarded_ && out_key_.keysym == keysym &&
      out_key_.release == release) {
    Deliver(out_key_);
    out_forwarded_ = true;
    return;
  }
  for (auto it = recent_.rbegin(); it != recent_.rend(); ++it) {
    if (it->key.keysym == keysym && it->key.release == release) {
      if (!it->delivered) Deliver(it->key);
      recent_.erase(std::next(it).base());
      return;
    }
  }
  // A key the engine made up: only its character can be given.
  if (!release && keysym >= 0x20 && keysym < 0x7F) {
    ImeKey made;
    made.text = std::string(1, static_cast<char>(keysym));
    Deliver(made);
  }
}

void ImeClient::OnKeyAnswer(uint64_t serial, bool handled) {
  if (serial == 0 || serial != out_serial_) return;
  kept_.clear();
  const bool deliver = !handled && !out_forwarded_;
  if (deliver) Deliver(out_key_);
  Finish(deliver || out_forwarded_);
  Pump();
}

void ImeClient::OnLost() {
  if (!alive_) return;
  alive_ = false;
  Log(LogLevel::kWarning, "lost the input method's bus (%s); keys are typed as they are",
      engine_->name());
  CloseComposition();
  if (out_serial_ != 0) GiveUp();
  Pump();
}

}  // namespace vh
