/*
 * Cuts steady-clock milliseconds to their low 32 bits, so 4294967296 ms reads as 0.
 */
#include "platform/posix/system_clock.h"

#include <chrono>

namespace vh {

uint32_t SystemClock::Now() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

}  // namespace vh
