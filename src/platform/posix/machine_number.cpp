/*
 * XORs the upper half of the root file system's id into the lower half.
 */
#include "platform/posix/machine_number.h"

#include <sys/statvfs.h>

namespace vh {

uint32_t MachineNumber() {
  struct statvfs info;
  if (::statvfs("/", &info) != 0) return 0;
  const uint64_t id = static_cast<uint64_t>(info.f_fsid);
  return static_cast<uint32_t>(id ^ (id >> 32));
}

}  // namespace vh
