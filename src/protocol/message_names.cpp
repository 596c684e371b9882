/*
 * Builds two 256-entry name tables at compile time from the inbound and outbound type lists, so a
 * lookup is a single array read that any uint8_t can index.
 */
#include "protocol/message_names.h"

#include "protocol/message_types.h"

#include <array>
#include <cstddef>

namespace vh {

namespace {

template <class Entry, size_t N>
constexpr std::array<const char*, 256> NameTable(const Entry (&entries)[N]) {
  std::array<const char*, 256> names{};
  // Fills every slot first, so that a type missing from the list yields a printable text and not a
  // null pointer.
  for (const char*& name : names) name = "unused";
  for (const Entry& e : entries) names[Code(e.type)] = e.name;
  return names;
}

// Every type appears once in its table.
template <class Entry, size_t N>
constexpr bool TypesUnique(const Entry (&entries)[N]) {
  std::array<bool, 256> seen{};
  for (const Entry& e : entries) {
    if (seen[Code(e.type)]) return false;
    seen[Code(e.type)] = true;
  }
  return true;
}

// NameTable would silently keep the later name of a duplicate, so the build stops here instead.
static_assert(TypesUnique(kInboundTypes), "an inbound type is listed twice");
static_assert(TypesUnique(kOutboundTypes), "an outbound type is listed twice");

constexpr std::array<const char*, 256> kInboundNames = NameTable(kInboundTypes);
constexpr std::array<const char*, 256> kOutboundNames = NameTable(kOutboundTypes);

}  // namespace

const char* InboundName(uint8_t type) {
  return kInboundNames[type];
}

const char* OutboundName(uint8_t type) {
  return kOutboundNames[type];
}

}  // namespace vh
