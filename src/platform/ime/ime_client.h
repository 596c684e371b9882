#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/ime/ime_engine.h"
#include "platform/input_event.h"

namespace vh {

// One key as the input method sees it, with what it gives the client when the engine leaves
// it alone.
struct ImeKey {
  uint32_t keysym = 0;   // X keysym, shift applied ('A' with Shift)
  uint32_t keycode = 0;  // the key's evdev number (X keycode minus 8)
  uint32_t state = 0;    // X modifier mask (kXShiftMask ...)
  bool release = false;
  InputEvent event;  // the key down or up
  std::string text;  // what the key types on its own, code page 949; may be empty
};

// The client's side of an input method: keys go to the engine one at a time and the client's
// input events come out in the order the player made them.
//
// While a key waits for the engine's answer, every later event (keys, clicks) waits behind it.
// What the engine commits, composes or hands back arrives before its answer and comes out at
// once; a key the engine did not take comes out when the answer says so, after the text the
// engine committed before answering (the space after a syllable comes after the syllable). A
// key the engine hands back comes out as the key it was. An engine that does not answer within
// timeout_ms gets the key delivered as it is; a lost bus delivers everything waiting and every
// later key as it is, with one warning.
//
// Focus: keys go to the engine only while an edit has the focus. When the focus leaves, the
// edit keeps its composition as text (the toolkit inserts it on blur), so the engine's own
// composition is dropped and whatever it sends until the focus comes back is ignored. An engine
// that commits the dropped composition anyway may do so after the focus is already in the next
// edit: such commits, if they come before the answer to the next key, are ignored too.
class ImeClient : private ImeEngineListener {
 public:
  static constexpr int kDefaultTimeoutMs = 500;

  ImeClient(Clock& clock, std::unique_ptr<ImeEngine> engine, int timeout_ms = kDefaultTimeoutMs);
  ~ImeClient() override;
  ImeClient(const ImeClient&) = delete;
  ImeClient& operator=(const ImeClient&) = delete;

  // The engine still answers (the bus is there).
  bool alive() const { return alive_; }
  bool focused() const { return focused_; }
  const char* engine_name() const { return engine_->name(); }

  // A key while an edit has the focus: to the engine, or, once it is gone, straight out.
  void Key(ImeKey key);
  // Any other event (a click, a key outside the edits): out in its turn.
  void Pass(const InputEvent& event);
  void SetFocus(bool in);
  // The window gained or lost the keyboard: the engine follows, the edit keeps its focus (an
  // engine that commits its composition on losing the focus commits it into the edit).
  void WindowFocus(bool in);
  void SetCaret(int x, int y, int width, int height);
  void SetHangul(bool hangul);

  // What the loop waits on: the bus descriptor (-1 none) with its poll events, and the time
  // until the engine's answer is given up (-1: no answer awaited).
  int fd() const;
  short events() const;
  int WaitMs();
  // Handles what came on the bus and an answer that is overdue.
  void Process();
  // The next event for the client, in order; false when none is ready.
  bool Next(InputEvent& event);

 private:
  struct Waiting {
    bool is_key = false;
    ImeKey key;
  };

  void OnCommit(const std::string& utf8) override;
  void OnPreedit(const std::string& utf8) override;
  void OnForwardKey(uint32_t keysym, uint32_t keycode, uint32_t state, bool release) override;
  void OnKeyAnswer(uint64_t serial, bool handled) override;
  void OnLost() override;

  // Sends waiting keys until one is out with the engine; passes the events between them.
  void Pump();
  void Deliver(const ImeKey& key);
  void CloseComposition();
  // The key out with the engine goes out as it is (unless the engine handed it back already)
  // and its answer is no longer awaited.
  void GiveUp();
  // The answer of the key out with the engine is no longer awaited; delivered says whether the
  // key went out.
  void Finish(bool delivered);

  Clock& clock_;
  std::unique_ptr<ImeEngine> engine_;
  int timeout_ms_;
  bool alive_ = true;
  bool focused_ = false;
  bool warned_slow_ = false;
  std::deque<Waiting> waiting_;
  std::deque<InputEvent> ready_;
  // The key out with the engine (serial 0: none), when it went, and whether the engine handed
  // it back already (then its answer delivers nothing more).
  uint64_t out_serial_ = 0;
  ImeKey out_key_;
  uint32_t out_since_ = 0;
  bool out_forwarded_ = false;
  // The last keys answered, to recognise a key the engine hands back after its answer: handed
  // back once more it is delivered if it was not yet (the engine had taken it), else dropped
  // (it went out already, not taken or given up on).
  struct Recent {
    ImeKey key;
    bool delivered = false;
  };
  std::deque<Recent> recent_;
  std::string composition_;  // code page 949, as last sent out
  std::string kept_;         // the composition the last edit kept when the focus left it
};

}  // namespace vh
