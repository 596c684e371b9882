/*
 * Picks a request kind at random and fills it with bounded random arguments, all drawn from one
 * seeded generator, so a seed repeats its sequence.
 */
#include "soak_traffic.h"

#include <string>

#include "protocol/outbound.h"

namespace vh::soak {

OutMessage Traffic::Next() {
  const auto dir = static_cast<uint16_t>(Below(8));
  const auto x = static_cast<uint16_t>(28 + Below(12));
  const auto y = static_cast<uint16_t>(28 + Below(12));
  // Two of the ten values give a step, so steps come up twice as often as any other kind.
  switch (Below(10)) {
    case 0:
      return outbound::Turn(dir);
    case 1:
    case 2:
      return outbound::Step(dir, x, y);
    case 3:
      return outbound::Strike(dir);
    case 4: {
      // Latin and two-byte Hangul text, from a word to a long line.
      std::string text;
      const uint32_t length = 1 + Below(200);
      // A two-byte character may pass the drawn length by one: from 199 of 200 bytes it ends at
      // 201.
      while (text.size() < length) {
        if (Below(4) == 0) {
          // Lead bytes run from 0xB0 to 0xC7 and trail bytes from 0xA1 to 0xFE.
          text += static_cast<char>(0xB0 + Below(0x18));
          text += static_cast<char>(0xA1 + Below(0x5E));
        } else {
          text += static_cast<char>(' ' + Below(95));
        }
      }
      return outbound::Chat(text);
    }
    case 5:
      return outbound::CastUntargeted(static_cast<uint16_t>(Below(40)));
    case 6:
      return outbound::CastAtCell(static_cast<uint16_t>(Below(40)), x, y);
    case 7:
      return outbound::PickUp();
    case 8:
      return outbound::NoticeListPage(static_cast<uint16_t>(Below(3)));
    default:
      return outbound::TalkToNpc(2000 + Below(40));
  }
}

}  // namespace vh::soak
