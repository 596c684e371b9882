#pragma once
#include <cstdint>

namespace vh {

// A stable 32-bit number for this machine: the identity of the root file system (its file
// system id, which for most disk file systems derives from the volume's UUID), folded to 32
// bits. 0 when it cannot be read.
uint32_t MachineNumber();

}  // namespace vh
