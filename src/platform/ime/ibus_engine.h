#pragma once
#include <memory>
#include <string>

#include "platform/ime/bus_engine.h"

namespace vh {

// An input context of the IBus daemon, on the daemon's own bus.
class IbusEngine : public BusEngine {
 public:
  // Connects to the bus at address (a D-Bus address) and makes an input context with preedit
  // and focus; nullptr, with why set, when the daemon does not answer.
  static std::unique_ptr<IbusEngine> Connect(const std::string& address, std::string& why);
  ~IbusEngine() override;

  const char* name() const override { return "ibus"; }
  uint64_t SendKey(uint32_t keysym, uint32_t keycode, uint32_t state, bool release) override;
  void FocusIn() override;
  void FocusOut() override;
  void Reset() override;
  void SetCaret(int x, int y, int width, int height) override;
  // The engine's mode as its "InputMode" property last said (checked: Hangul); activating the
  // property switches it. Asked while the context has no focus (no engine) or before the engine
  // said its mode, the switch waits for the mode the engine says on the next focus.
  void SetHangul(bool hangul) override;

 private:
  explicit IbusEngine(sd_bus* bus) : BusEngine(bus) {}
  bool Setup(std::string& why);

  static int OnCommitText(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnUpdatePreedit(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnHidePreedit(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnForwardKey(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnRegisterProperties(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnUpdateProperty(sd_bus_message* m, void* self, sd_bus_error* error);
  void TakeProperty(const std::string& key, uint32_t state);

  bool mode_known_ = false;
  bool hangul_ = false;
  bool focused_ = false;
  int pending_ = -1;  // the mode asked for and not yet applied: 0 Latin, 1 Hangul, -1 none
};

// Reads one serialised IBus property out of a variant: its key and its state. False when the
// message holds no such value.
bool ReadIbusProperty(sd_bus_message* m, std::string& key, uint32_t& state);

// The address of the IBus daemon of this display: IBUS_ADDRESS, else the daemon's address file
// under the configuration folder; empty when there is none.
std::string IbusAddress();

// Reads the text out of an IBus text value (a variant holding the serialised text object).
// False when the message holds no such value.
bool ReadIbusText(sd_bus_message* m, std::string& utf8);

}  // namespace vh
