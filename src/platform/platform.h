#pragma once
#include "platform/audio.h"
#include "platform/client_socket.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/input_event.h"
#include "platform/launcher.h"

#include <cstdint>
#include <memory>

namespace vh {

// Everything the client needs of the machine, in one bundle handed to the client at start.
// The SDL build and the test fakes both provide it.
class Platform {
 public:
  virtual ~Platform() = default;
  virtual Clock& clock() = 0;
  virtual RandomSource& random() = 0;
  virtual Display& display() = 0;
  virtual Audio& audio() = 0;
  virtual Dialogs& dialogs() = 0;
  virtual Launcher& launcher() = 0;
  // The one connection to the game server.
  virtual ClientSocket& socket() = 0;
  // Waits up to timeout_ms for the next input event; false when the time ran out first.
  // A timeout of 0 only checks. This is where an idle client sleeps. Bytes arriving at the
  // socket do not end the wait: the loop polls the socket once a round.
  virtual bool WaitEvent(InputEvent& event, int timeout_ms) = 0;
  // A stable 32-bit number identifying this machine (sent to the server when connecting);
  // 0 when it cannot be read.
  virtual uint32_t MachineNumber() { return 0; }
};

}  // namespace vh
