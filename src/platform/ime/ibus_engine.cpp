#include "platform/ime/ibus_engine.h"

#include <cstdlib>
#include <fstream>

namespace vh {

namespace {

constexpr const char* kService = "org.freedesktop.IBus";
constexpr const char* kInputContext = "org.freedesktop.IBus.InputContext";
constexpr uint32_t kCapPreeditText = 1;
constexpr uint32_t kCapFocus = 8;
constexpr uint32_t kCapProperty = 16;
constexpr uint32_t kPropChecked = 1;
constexpr const char* kInputMode = "InputMode";
constexpr uint32_t kReleaseMask = 1u << 30;

std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

std::string MachineId() {
  std::string id = FirstLine("/var/lib/dbus/machine-id");
  if (id.empty()) id = FirstLine("/etc/machine-id");
  return id;
}

// The name IBus gives the display in its file name: host, then the display number.
bool DisplayPart(std::string& host, std::string& number) {
  const char* display = std::getenv("DISPLAY");
  if (display != nullptr && *display != '\0') {
    const std::string d = display;
    const size_t colon = d.rfind(':');
    if (colon == std::string::npos) return false;
    host = colon == 0 ? "unix" : d.substr(0, colon);
    number = d.substr(colon + 1, d.find('.', colon) == std::string::npos
                                     ? std::string::npos
                                     : d.find('.', colon) - colon - 1);
    return !number.empty();
  }
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland == nullptr || *wayland == '\0') return false;
  host = "unix";
  number = wayland;
  return true;
}

}  // namespace

std::string IbusAddress() {
  if (const char* set = std::getenv("IBUS_ADDRESS"); set != nullptr && *set != '\0') return set;
  std::string host, number;
  const std::string id = MachineId();
  if (id.empty() || !DisplayPart(host, number)) return {};
  std::string folder;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0') {
    folder = config;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    folder = std::string(home) + "/.config";
  } else {
    return {};
  }
  std::ifstream in(folder + "/ibus/bus/" + id + "-" + host + "-" + number);
  std::string line;
  while (std::getline(in, line)) {
    constexpr std::string_view kKey = "IBUS_ADDRESS=";
    if (line.compare(0, kKey.size(), kKey) == 0) return line.substr(kKey.size());
  }
  return {};
}

bool ReadIbusText(sd_bus_message* m, std::string& utf8) {
  const char* text = nullptr;
  if (sd_bus_message_enter_container(m, 'v', "(sa{sv}sv)") <= 0) return false;
  if (sd_bus_message_enter_container(m, 'r', "sa{sv}sv") <= 0) return false;
  if (sd_bus_message_skip(m, "sa{sv}") < 0) return false;
  if (sd_bus_message_read(m, "s", &text) < 0) return false;
  if (sd_bus_message_skip(m, "v") < 0) return false;
  if (sd_bus_message_exit_container(m) < 0 || sd_bus_message_exit_container(m) < 0) return false;
  utf8 = text != nullptr ? text : "";
  return true;
}

namespace {

// Enters the container that comes next, whatever its contents; false when none of that kind.
bool EnterNext(sd_bus_message* m, char kind) {
  char type = 0;
  const char* contents = nullptr;
  if (sd_bus_message_peek_type(m, &type, &contents) <= 0 || type != kind) return false;
  return sd_bus_message_enter_container(m, type, contents) > 0;
}

}  // namespace

bool ReadIbusProperty(sd_bus_message* m, std::string& key, uint32_t& state) {
  const char* name = nullptr;
  uint32_t type = 0;
  int sensitive = 0, visible = 0;
  if (!EnterNext(m, 'v') || !EnterNext(m, 'r')) return false;
  if (sd_bus_message_skip(m, "sa{sv}") < 0) return false;
  if (sd_bus_message_read(m, "su", &name, &type) < 0) return false;
  if (sd_bus_message_skip(m, "vsv") < 0) return false;
  if (sd_bus_message_read(m, "bbu", &sensitive, &visible, &state) < 0) return false;
  // The rest (sub-properties, symbol) is not needed, but a structure is left only at its end.
  if (sd_bus_message_skip(m, "vv") < 0) return false;
  if (sd_bus_message_exit_container(m) < 0 || sd_bus_message_exit_container(m) < 0) return false;
  key = name != nullptr ? name : "";
  return true;
}

std::unique_ptr<IbusEngine> IbusEngine::Connect(const std::string& address, std::string& why) {
  if (address.empty()) {
    why = "no IBus daemon address";
    return nullptr;
  }
  sd_bus* bus = nullptr;
  int r = sd_bus_new(&bus);
  if (r >= 0) r = sd_bus_set_address(bus, address.c_str());
  if (r >= 0) r = sd_bus_set_bus_client(bus, 1);
  if (r >= 0) r = sd_bus_start(bus);
  if (r < 0) {
    why = std::string("cannot reach the IBus daemon: ") + strerror(-r);
    sd_bus_close_unref(bus);
    return nullptr;
  }
  std::unique_ptr<IbusEngine> engine(new IbusEngine(bus));
  if (!engine->Setup(why)) return nullptr;
  return engine;
}

bool IbusEngine::Setup(std::string& why) {
  service_ = kService;
  sd_bus_message* reply = nullptr;
  if (!CallSync("/org/freedesktop/IBus", "org.freedesktop.IBus", "CreateInputContext", &reply, why,
                "s", "varnholt")) {
    return false;
  }
  const char* path = nullptr;
  if (sd_bus_message_read(reply, "o", &path) < 0 || path == nullptr) {
    sd_bus_message_unref(reply);
    why = "CreateInputContext: no object path in the answer";
    return false;
  }
  // The daemon's bus is the daemon's own: its signals are matched by the context's path alone.
  path_ = path;
  sd_bus_message_unref(reply);
  if (!Match(kInputContext, "CommitText", &IbusEngine::OnCommitText) ||
      !Match(kInputContext, "UpdatePreeditText", &IbusEngine::OnUpdatePreedit) ||
      !Match(kInputContext, "HidePreeditText", &IbusEngine::OnHidePreedit) ||
      !Match(kInputContext, "ForwardKeyEvent", &IbusEngine::OnForwardKey) ||
      !Match(kInputContext, "RegisterProperties", &IbusEngine::OnRegisterProperties) ||
      !Match(kInputContext, "UpdateProperty", &IbusEngine::OnUpdateProperty)) {
    why = "cannot watch the input context's signals";
    return false;
  }
  reply = nullptr;
  const bool set = CallSync(path_.c_str(), kInputContext, "SetCapabilities", &reply, why, "u",
                            kCapPreeditText | kCapFocus | kCapProperty);
  sd_bus_message_unref(reply);
  return set;
}

IbusEngine::~IbusEngine() {
  if (!path_.empty()) Call(kInputContext, "Destroy");
}

uint64_t IbusEngine::SendKey(uint32_t keysym, uint32_t keycode, uint32_t state, bool release) {
  if (lost_) return 0;
  sd_bus_message* call = nullptr;
  int r = sd_bus_message_new_method_call(bus_, &call, service_.c_str(), path_.c_str(),
                                         kInputContext, "ProcessKeyEvent");
  if (r >= 0)
    r = sd_bus_message_append(call, "uuu", keysym, keycode, state | (release ? kReleaseMask : 0));
  const uint64_t serial = r >= 0 ? CallKey(call) : 0;
  sd_bus_message_unref(call);
  return serial;
}

void IbusEngine::SetHangul(bool hangul) {
  if (!mode_known_ || !focused_) {
    pending_ = hangul ? 1 : 0;
    return;
  }
  pending_ = -1;
  if (hangul == hangul_) return;
  Call(kInputContext, "PropertyActivate", "su", kInputMode, hangul ? kPropChecked : 0u);
  // Taken as done at once, so that a second switch right after it does not repeat it.
  hangul_ = hangul;
}

void IbusEngine::TakeProperty(const std::string& key, uint32_t state) {
  if (key != kInputMode) return;
  mode_known_ = true;
  hangul_ = state == kPropChecked;
  if (pending_ >= 0 && focused_) SetHangul(pending_ == 1);
}

int IbusEngine::OnRegisterProperties(sd_bus_message* m, void* self, sd_bus_error* /*error*/) {
  auto* engine = static_cast<IbusEngine*>(self);
  if (!EnterNext(m, 'v') || !EnterNext(m, 'r')) return 0;
  if (sd_bus_message_skip(m, "sa{sv}") < 0 || !EnterNext(m, 'a')) return 0;
  std::string key;
  uint32_t state = 0;
  while (ReadIbusProperty(m, key, state)) engine->TakeProperty(key, state);
  return 0;
}

int IbusEngine::OnUpdateProperty(sd_bus_message* m, void* self, sd_bus_error* /*error*/) {
  auto* engine = static_cast<IbusEngine*>(self);
  std::string key;
  uint32_t state = 0;
  if (ReadIbusProperty(m, key, state)) engine->TakeProperty(key, state);
  return 0;
}

void IbusEngine::FocusIn() {
  focused_ = true;
  Call(kInputContext, "FocusIn");
}
void IbusEngine::FocusOut() {
  focused_ = false;
  Call(kInputContext, "FocusOut");
}
void IbusEngine::Reset() {
  Call(kInputContext, "Reset");
}
void IbusEngine::SetCaret(int x, int y, int width, int height) {
  Call(kInputContext, "SetCursorLocation", "iiii", x, y, width, height);
}

int IbusEngine::OnCommitText(sd_bus_message* m, void* self, sd_bus_error* /*error*/) {
  auto* engine = static_cast<IbusEngine*>(self);
  std::string text;
  if (engine->listener_ != nullptr && ReadIbusText(m, text)) engine->listener_->OnCommit(text);
  return 0;
}

int IbusEngine::OnUpdatePreedit(sd_bus_message* m, void* self, sd_bus_error* /*error*/) {
  auto* engine = static_cast<IbusEngine*>(self);
  std::string text;
  uint32_t cursor = 0;
  int visible = 0;
  if (!ReadIbusText(m, text) || sd_bus_message_read(m, "ub", &cursor, &visible) < 0) return 0;
  if (engine->listener_ != nullptr)
    engine->listener_->OnPreedit(visible != 0 ? text : std::string());
  return 0;
}

int IbusEngine::OnHidePreedit(sd_bus_message* /*m*/, void* self, sd_bus_error* /*error*/) {
  auto* engine = static_cast<IbusEngine*>(self);
  if (engine->listener_ != nullptr) engine->listener_->OnPreedit(std::string());
  return 0;
}

int IbusEngine::OnForwardKey(sd_bus_message* m, void* self, sd_bus_error* /*error*/) {
  auto* engine = static_cast<IbusEngine*>(self);
  uint32_t keysym = 0, keycode = 0, state = 0;
  if (sd_bus_message_read(m, "uuu", &keysym, &keycode, &state) < 0) return 0;
  if (engine->listener_ != nullptr) {
    engine->listener_->OnForwardKey(keysym, keycode, state & ~kReleaseMask,
                                    (state & kReleaseMask) != 0);
  }
  return 0;
}

}  // namespace vh
