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
  // IBus has no call that sets an engine's own Latin or Hangul mode: the player's toggle key
  // does it.
  void SetHangul(bool /*hangul*/) override {}

 private:
  explicit IbusEngine(sd_bus* bus) : BusEngine(bus) {}
  bool Setup(std::string& why);

  static int OnCommitText(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnUpdatePreedit(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnHidePreedit(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnForwardKey(sd_bus_message* m, void* self, sd_bus_error* error);
};

// The address of the IBus daemon of this display: IBUS_ADDRESS, else the daemon's address file
// under the configuration folder; empty when there is none.
std::string IbusAddress();

// Reads the text out of an IBus text value (a variant holding the serialised text object).
// False when the message holds no such value.
bool ReadIbusText(sd_bus_message* m, std::string& utf8);

}  // namespace vh
