#pragma once
// The input method's side over D-Bus, with sd-bus from libsystemd. sd-bus rather than libdbus:
// its asynchronous calls and signal matches are plain callbacks on one connection object, it
// hands out the one descriptor and the poll events to wait for (so our loop waits on it and
// nothing spins), and libsystemd is on every desktop that runs IBus or fcitx5. libdbus asks for
// a main-loop integration of watches and timeouts of its own to do the same.
#include <systemd/sd-bus.h>

#include <cstdint>
#include <string>

#include "platform/ime/ime_engine.h"

namespace vh {

// What the IBus and fcitx5 input contexts share: the connection, the key calls and their
// answers, signal matches, the lost bus.
class BusEngine : public ImeEngine {
 public:
  ~BusEngine() override;
  BusEngine(const BusEngine&) = delete;
  BusEngine& operator=(const BusEngine&) = delete;

  void SetListener(ImeEngineListener* listener) override { listener_ = listener; }
  int fd() const override;
  short events() const override;
  void Dispatch() override;

 protected:
  // Takes the connection (started already).
  explicit BusEngine(sd_bus* bus);

  // Calls a method of the input context and waits for the answer (setting it up only):
  // false, with why set, when it failed.
  bool CallSync(const char* path, const char* interface, const char* method, sd_bus_message** reply,
                std::string& why, const char* types = nullptr, ...);
  // Calls a method of the input context without waiting; the answer is dropped.
  void Call(const char* interface, const char* method, const char* types = nullptr, ...);
  // Sends a key method call whose answer is one boolean; returns its serial (0 if not sent).
  uint64_t CallKey(sd_bus_message* call);
  // Matches a signal of the input context from the engine's sender.
  bool Match(const char* interface, const char* member, sd_bus_message_handler_t handler);
  // Tells the listener once that the bus is gone.
  void Lose();

  sd_bus* bus_ = nullptr;
  std::string service_;  // the engine's bus name
  std::string sender_;   // its unique name, from the answer that made the context
  std::string path_;     // the input context's object path
  ImeEngineListener* listener_ = nullptr;
  bool lost_ = false;

 private:
  static int OnKeyReply(sd_bus_message* reply, void* self, sd_bus_error* error);
};

// Time the setting-up calls may take before the engine counts as not answering.
inline constexpr uint64_t kImeSetupTimeoutUsec = 1000 * 1000;

}  // namespace vh
