#include "platform/ime/fcitx_engine.h"

#include <cstring>

namespace vh {

namespace {

constexpr const char* kService = "org.fcitx.Fcitx5";
constexpr const char* kInputContext = "org.fcitx.Fcitx.InputContext1";
constexpr const char* kController = "org.fcitx.Fcitx.Controller1";
// Capability bits: preedit drawn by the client (plain and formatted), and the answer to a key
// sent only after what the key committed or handed back.
constexpr uint64_t kCapPreedit = 1ull << 1;
constexpr uint64_t kCapFormattedPreedit = 1ull << 4;
constexpr uint64_t kCapKeyEventOrderFix = 1ull << 37;

}  // namespace

std::unique_ptr<FcitxEngine> FcitxEngine::Connect(std::string& why) {
  sd_bus* bus = nullptr;
  const int r = sd_bus_open_user(&bus);
  if (r < 0) {
    why = std::string("no session bus: ") + strerror(-r);
    return nullptr;
  }
  std::unique_ptr<FcitxEngine> engine(new FcitxEngine(bus));
  if (!engine->Setup(why)) return nullptr;
  return engine;
}

bool FcitxEngine::Setup(std::string& why) {
  service_ = kService;
  sd_bus_message* reply = nullptr;
  if (!CallSync("/org/freedesktop/portal/inputmethod", "org.fcitx.Fcitx.InputMethod1",
                "CreateInputContext", &reply, why, "a(ss)", 2, "program", "varnholt", "display",
                "x11:")) {
    return false;
  }
  const char* path = nullptr;
  if (sd_bus_message_read(reply, "o", &path) < 0 || path == nullptr) {
    sd_bus_message_unref(reply);
    why = "CreateInputContext: no object path in the answer";
    return false;
  }
  path_ = path;
  if (const char* sender = sd_bus_message_get_sender(reply); sender != nullptr) sender_ = sender;
  sd_bus_message_unref(reply);
  if (!Match(kInputContext, "CommitString", &FcitxEngine::OnCommitString) ||
      !Match(kInputContext, "UpdateFormattedPreedit", &FcitxEngine::OnPreedit) ||
      !Match(kInputContext, "ForwardKey", &FcitxEngine::OnForwardKey) ||
      sd_bus_match_signal(bus_, nullptr, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                          "org.freedesktop.DBus", "NameOwnerChanged", &FcitxEngine::OnOwnerChanged,
                          this) < 0) {
    why = "cannot watch the input context's signals";
    return false;
  }
  reply = nullptr;
  const bool set = CallSync(path_.c_str(), kInputContext, "SetCapability", &reply, why, "t",
                            kCapPreedit | kCapFormattedPreedit | kCapKeyEventOrderFix);
  sd_bus_message_unref(reply);
  return set;
}

FcitxEngine::~FcitxEngine() {
  if (!path_.empty()) Call(kInputContext, "DestroyIC");
}

uint64_t FcitxEngine::SendKey(uint32_t keysym, uint32_t keycode, uint32_t state, bool release) {
  if (lost_) return 0;
  sd_bus_message* call = nullptr;
  int r = sd_bus_message_new_method_call(bus_, &call, service_.c_str(), path_.c_str(),
                                         kInputContext, "ProcessKeyEvent");
  // fcitx5 wants the X keycode itself.
  if (r >= 0)
    r = sd_bus_message_append(call, "uuubu", keysym, keycode + 8, state, release ? 1 : 0, ++time_);
  const uint64_t serial = r >= 0 ? CallKey(call) : 0;
  sd_bus_message_unref(call);
  return serial;
}

void FcitxEngine::FocusIn() {
  focused_ = true;
  Call(kInputContext, "FocusIn");
  if (pending_ >= 0) SetHangul(pending_ == 1);
}
void FcitxEngine::FocusOut() {
  focused_ = false;
  Call(kInputContext, "FocusOut");
}
void FcitxEngine::Reset() {
  Call(kInputContext, "Reset");
}
void FcitxEngine::SetCaret(int x, int y, int width, int height) {
  Call(kInputContext, "SetCursorRect", "iiii", x, y, width, height);
}

void FcitxEngine::SetHangul(bool hangul) {
  if (lost_) return;
  if (!focused_) {
    pending_ = hangul ? 1 : 0;
    return;
  }
  pending_ = -1;
  sd_bus_message* call = nullptr;
  int r = sd_bus_message_new_method_call(bus_, &call, service_.c_str(), "/controller", kController,
                                         hangul ? "Activate" : "Deactivate");
  if (r >= 0) r = sd_bus_message_set_expect_reply(call, 0);
  if (r >= 0) r = sd_bus_send(bus_, call, nullptr);
  sd_bus_message_unref(call);
  if (r < 0) Lose();
}

int FcitxEngine::OnCommitString(sd_bus_message* m, void* self, sd_bus_error* /*error*/) {
  auto* engine = static_cast<FcitxEngine*>(self);
  const char* text = nullptr;
  if (sd_bus_message_read(m, "s", &text) < 0 || text == nullptr) return 0;
  if (engine->listener_ != nullptr) engine->listener_->OnCommit(text);
  return 0;
}

// The formatted preedit is a list of (text, format) pieces and the cursor; the pieces are
// joined.
int FcitxEngine::OnPreedit(sd_bus_message* m, void* self, sd_bus_error* /*error*/) {
  auto* engine = static_cast<FcitxEngine*>(self);
  std::string joined;
  if (sd_bus_message_enter_container(m, 'a', "(si)") <= 0) return 0;
  for (;;) {
    const char* piece = nullptr;
    int32_t format = 0;
    const int r = sd_bus_message_read(m, "(si)", &piece, &format);
    if (r < 0) return 0;
    if (r == 0) break;
    if (piece != nullptr) joined += piece;
  }
  sd_bus_message_exit_container(m);
  if (engine->listener_ != nullptr) engine->listener_->OnPreedit(joined);
  return 0;
}

int FcitxEngine::OnForwardKey(sd_bus_message* m, void* self, sd_bus_error* /*error*/) {
  auto* engine = static_cast<FcitxEngine*>(self);
  uint32_t keysym = 0, state = 0;
  int release = 0;
  if (sd_bus_message_read(m, "uub", &keysym, &state, &release) < 0) return 0;
  if (engine->listener_ != nullptr) engine->listener_->OnForwardKey(keysym, 0, state, release != 0);
  return 0;
}

int FcitxEngine::OnOwnerChanged(sd_bus_message* m, void* self, sd_bus_error* /*error*/) {
  auto* engine = static_cast<FcitxEngine*>(self);
  const char* name = nullptr;
  const char* old_owner = nullptr;
  const char* new_owner = nullptr;
  if (sd_bus_message_read(m, "sss", &name, &old_owner, &new_owner) < 0) return 0;
  // fcitx5 gone from the bus: its input context is gone with it.
  if (name != nullptr && std::strcmp(name, kService) == 0 && old_owner != nullptr &&
      engine->sender_ == old_owner) {
    engine->Lose();
  }
  return 0;
}

}  // namespace vh
