#include "platform/ime/bus_engine.h"

#include <poll.h>

#include <cstdarg>
#include <cstring>

#include "platform/log.h"

namespace vh {

BusEngine::BusEngine(sd_bus* bus) : bus_(bus) {}

BusEngine::~BusEngine() {
  if (bus_ != nullptr) {
    sd_bus_flush(bus_);
    sd_bus_close_unref(bus_);
  }
}

int BusEngine::fd() const {
  return lost_ ? -1 : sd_bus_get_fd(bus_);
}

short BusEngine::events() const {
  if (lost_) return 0;
  const int wanted = sd_bus_get_events(bus_);
  return wanted < 0 ? POLLIN : static_cast<short>(wanted);
}

void BusEngine::Dispatch() {
  // Everything that has arrived is handled now; sd-bus reads no more than there is.
  for (int round = 0; !lost_ && round < 1000; ++round) {
    const int r = sd_bus_process(bus_, nullptr);
    if (r < 0 || sd_bus_is_open(bus_) <= 0) {
      Lose();
      return;
    }
    if (r == 0) return;
  }
}

bool BusEngine::CallSync(const char* path, const char* interface, const char* method,
                         sd_bus_message** reply, std::string& why, const char* types, ...) {
  sd_bus_message* call = nullptr;
  int r = sd_bus_message_new_method_call(bus_, &call, service_.c_str(), path, interface, method);
  if (r >= 0 && types != nullptr) {
    va_list args;
    va_start(args, types);
    r = sd_bus_message_appendv(call, types, args);
    va_end(args);
  }
  sd_bus_error error{nullptr, nullptr, 0};
  if (r >= 0) r = sd_bus_call(bus_, call, kImeSetupTimeoutUsec, &error, reply);
  if (r < 0) {
    why = std::string(method) + ": " +
          (error.message != nullptr ? error.message : std::string(strerror(-r)));
  }
  sd_bus_error_free(&error);
  sd_bus_message_unref(call);
  return r >= 0;
}

void BusEngine::Call(const char* interface, const char* method, const char* types, ...) {
  if (lost_) return;
  sd_bus_message* call = nullptr;
  int r = sd_bus_message_new_method_call(bus_, &call, service_.c_str(), path_.c_str(), interface,
                                         method);
  if (r >= 0 && types != nullptr) {
    va_list args;
    va_start(args, types);
    r = sd_bus_message_appendv(call, types, args);
    va_end(args);
  }
  if (r >= 0) r = sd_bus_message_set_expect_reply(call, 0);
  if (r >= 0) r = sd_bus_send(bus_, call, nullptr);
  sd_bus_message_unref(call);
  if (r < 0) Lose();
}

uint64_t BusEngine::CallKey(sd_bus_message* call) {
  if (lost_) return 0;
  // The answer is awaited by the client with a time-out of its own; sd-bus keeps the call
  // until its own (longer) one and a late answer is recognised by the serial.
  int r = sd_bus_call_async(bus_, nullptr, call, &BusEngine::OnKeyReply, this, 0);
  uint64_t cookie = 0;
  if (r >= 0) r = sd_bus_message_get_cookie(call, &cookie);
  if (r < 0) {
    Lose();
    return 0;
  }
  return cookie;
}

int BusEngine::OnKeyReply(sd_bus_message* reply, void* self, sd_bus_error* /*error*/) {
  auto* engine = static_cast<BusEngine*>(self);
  uint64_t cookie = 0;
  if (sd_bus_message_get_reply_cookie(reply, &cookie) < 0) return 0;
  int handled = 0;
  if (sd_bus_message_is_method_error(reply, nullptr) ||
      sd_bus_message_read(reply, "b", &handled) < 0) {
    handled = 0;
  }
  if (engine->listener_ != nullptr) engine->listener_->OnKeyAnswer(cookie, handled != 0);
  return 0;
}

bool BusEngine::Match(const char* interface, const char* member, sd_bus_message_handler_t handler) {
  return sd_bus_match_signal(bus_, nullptr, sender_.empty() ? nullptr : sender_.c_str(),
                             path_.c_str(), interface, member, handler, this) >= 0;
}

void BusEngine::Lose() {
  if (lost_) return;
  lost_ = true;
  if (listener_ != nullptr) listener_->OnLost();
}

}  // namespace vh
