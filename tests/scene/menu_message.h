#pragma once
// Builds the bytes of an open-menu message (type 62) for the tests.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/byte_writer.h"
#include "protocol/inbound_messages.h"
#include "protocol/wire_io.h"

namespace vh::test {

struct MenuMessage {
  int32_t MenuId = 7;
  uint8_t IconCount = 5;
  uint16_t TitleColor = 0x7FFF;
  uint16_t TextColor = 0x03E0;
  uint16_t Duration = 3000;
  std::array<uint16_t, 16> Icons{0, 1, 2, 3, 4};
  std::string Title = "Shop";
  std::string Description = "one,two,three";

  std::vector<uint8_t> Bytes() const {
    ByteWriter out;
    out.U8(62);
    out.I32(MenuId);
    out.U8(IconCount);
    out.U16(TitleColor);
    out.U16(TextColor);
    out.U16(Duration);
    for (uint16_t icon : Icons) out.U16(icon);
    out.Field(Title, 32);
    out.U16(static_cast<uint16_t>(Description.size()));
    out.Field(Description, Description.size());
    return out.Take();
  }
  // The record the dispatcher hands the menu for these bytes.
  ::vh::MenuMessage Record() const { return Decode<::vh::MenuMessage>(Bytes()); }
};

}  // namespace vh::test
