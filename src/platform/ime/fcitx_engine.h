#pragma once
#include <memory>
#include <string>

#include "platform/ime/bus_engine.h"

namespace vh {

// An input context of fcitx5, on the session bus.
class FcitxEngine : public BusEngine {
 public:
  // Connects to the session bus and makes an input context with preedit; nullptr, with why
  // set, when fcitx5 does not answer.
  static std::unique_ptr<FcitxEngine> Connect(std::string& why);
  ~FcitxEngine() override;

  const char* name() const override { return "fcitx5"; }
  uint64_t SendKey(uint32_t keysym, uint32_t keycode, uint32_t state, bool release) override;
  void FocusIn() override;
  void FocusOut() override;
  void Reset() override;
  void SetCaret(int x, int y, int width, int height) override;
  // The controller switches the focused context between its keyboard (Latin) and its input
  // method (Hangul). It acts on whichever context has the focus, so a switch asked while ours
  // has none waits for our next focus.
  void SetHangul(bool hangul) override;

 private:
  explicit FcitxEngine(sd_bus* bus) : BusEngine(bus) {}
  bool Setup(std::string& why);

  static int OnCommitString(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnPreedit(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnForwardKey(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnOwnerChanged(sd_bus_message* m, void* self, sd_bus_error* error);

  uint32_t time_ = 0;
  bool focused_ = false;
  int pending_ = -1;  // the mode asked for while unfocused: 0 Latin, 1 Hangul, -1 none
};

}  // namespace vh
