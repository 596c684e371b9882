#pragma once
#include <cstdint>
#include <string>

namespace vh {

// X modifier bits of a key's state as the input method buses take them.
inline constexpr uint32_t kXShiftMask = 1u << 0;
inline constexpr uint32_t kXLockMask = 1u << 1;
inline constexpr uint32_t kXControlMask = 1u << 2;
inline constexpr uint32_t kXMod1Mask = 1u << 3;  // Alt
inline constexpr uint32_t kXMod2Mask = 1u << 4;  // Num Lock
inline constexpr uint32_t kXMod4Mask = 1u << 6;  // Super

// What an input method engine tells its client, in the order the bus delivers it. Every
// callback runs inside ImeEngine::Dispatch (or ImeEngine::Connect).
class ImeEngineListener {
 public:
  virtual ~ImeEngineListener() = default;
  // Text for the edit, UTF-8.
  virtual void OnCommit(const std::string& utf8) = 0;
  // The open composition, UTF-8; empty when it closes.
  virtual void OnPreedit(const std::string& utf8) = 0;
  // A key the engine hands back to be handled as if it had not seen it.
  virtual void OnForwardKey(uint32_t keysym, uint32_t keycode, uint32_t state, bool release) = 0;
  // The answer to the key sent with this serial: taken by the engine or not.
  virtual void OnKeyAnswer(uint64_t serial, bool handled) = 0;
  // The bus went away; nothing more comes.
  virtual void OnLost() = 0;
};

// One input context of an input method, over its bus. Calls never wait for an answer:
// key answers come back through the listener, matched by serial.
class ImeEngine {
 public:
  virtual ~ImeEngine() = default;
  // "ibus" or "fcitx5", for the log.
  virtual const char* name() const = 0;
  virtual void SetListener(ImeEngineListener* listener) = 0;
  // Sends one key; returns its serial (never 0), or 0 when it could not be sent.
  virtual uint64_t SendKey(uint32_t keysym, uint32_t keycode, uint32_t state, bool release) = 0;
  virtual void FocusIn() = 0;
  virtual void FocusOut() = 0;
  // Drops the engine's open composition.
  virtual void Reset() = 0;
  // Where the caret is on the screen, for the engine's candidate window.
  virtual void SetCaret(int x, int y, int width, int height) = 0;
  // Hangul or Latin input, where the engine can be switched from outside.
  virtual void SetHangul(bool hangul) = 0;
  // The descriptor to wait on, -1 when there is none, and the poll events wanted on it.
  virtual int fd() const = 0;
  virtual short events() const = 0;
  // Reads and handles what the bus has; calls the listener.
  virtual void Dispatch() = 0;
};

}  // namespace vh
