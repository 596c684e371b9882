#pragma once
#include <cstdint>

namespace vh {

// Names of the message types for tracing. Inbound and outbound types are separate numbering
// spaces. Types without a meaning are named "unused".
const char* InboundName(uint8_t type);
const char* OutboundName(uint8_t type);

}  // namespace vh
