#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/message_types.h"
#include "protocol/word_string.h"

// The messages the world server sends and reads, by the client's own type table (InType: what the
// client takes, OutType: what it sends). Integers are little-endian; texts are word strings (16-bit
// length, then the bytes, at most 4093 of them).
namespace vh::server {

using Message = std::vector<uint8_t>;
using Appearance = std::array<uint8_t, 13>;
using VisualState = std::array<uint8_t, 9>;
using AnimationTable = std::array<uint8_t, 20>;

// What message 29 creates, by the first appearance byte.
inline constexpr uint8_t kKindCharacter = 0;  // composite body
inline constexpr uint8_t kKindFighter = 1;    // "m" sprite: a character that can be attacked
inline constexpr uint8_t kKindItem = 2;
inline constexpr uint8_t kKindStandingSpell = 4;
// Sprite families of NPCs and monsters.
inline constexpr uint8_t kKindNpcSprite = 10;
inline constexpr uint8_t kKindMonsterSprite = 11;

// A colour word: red in bits 10-14, green 5-9, blue 0-4, each 0..31.
constexpr uint16_t ColourWord(int r, int g, int b) {
  return static_cast<uint16_t>((r & 31) << 10 | (g & 31) << 5 | (b & 31));
}

Message LogOnAccepted();
Message SendInterval(uint16_t ms);
Message ChatLine(std::string_view text, uint16_t colour, uint16_t background);
Message SpellSlot(uint8_t slot, uint8_t target_kind, uint8_t level, uint16_t icon,
                  std::string_view description);
Message EnterMap(uint8_t darkness, uint32_t player_id, uint16_t dir, uint16_t x, uint16_t y,
                 const Appearance& look, const VisualState& visual, uint8_t sight_mode,
                 std::string_view map_text);
Message AddObject(uint32_t id, uint16_t dir, uint16_t x, uint16_t y, const Appearance& look,
                  const VisualState& visual, std::string_view full_text);
// 58 (NPC) or 61 (monster).
Message AddCreature(uint8_t type, uint32_t id, uint16_t dir, uint16_t x, uint16_t y,
                    const Appearance& look, uint16_t frame_delay, const AnimationTable& table,
                    std::string_view name);
Message RemoveObject(uint32_t id);
// 28 (place) and 31 (step from the cell x, y).
Message CellAction(uint8_t type, uint32_t id, uint16_t dir, uint16_t x, uint16_t y);
// 33 (strike), 34 (turn), 39 (cast).
Message DirAction(uint8_t type, uint32_t id, uint16_t dir);
// 35 (hit flash level), 37 (effect number), 60 (animation number).
Message ByteAction(uint8_t type, uint32_t id, uint8_t value);
Message Speech(uint32_t id, std::string_view text);
// 38: a character's new look, with its full text.
Message AppearanceChange(uint32_t id, const Appearance& look, std::string_view full_text);
Message MovingSpell(uint32_t caster, uint16_t target_x, uint16_t target_y, const Appearance& look,
                    uint8_t pattern, uint8_t speed, uint8_t trail_length, uint8_t trail_fade);
Message ProbeAnswer();

// Raw reads at an offset, for the tests that look at the bytes on the wire (the server reads
// requests through their records, request_messages.h): fields past the end read as zero.
uint8_t ReadU8(std::span<const uint8_t> message, size_t offset);
uint16_t ReadU16(std::span<const uint8_t> message, size_t offset);
uint32_t ReadU32(std::span<const uint8_t> message, size_t offset);
// A zero-terminated text in a fixed field (the terminator or the field's end ends it).
std::string ReadField(std::span<const uint8_t> message, size_t offset, size_t width);
// A word string; a length above 4093 reads as empty, a zero byte ends the text early.
std::string ReadWord(std::span<const uint8_t> message, size_t offset);

}  // namespace vh::server

namespace vh::server {

// The character's figures and belongings (the attributes and inventory panels).
Message CharacterInfo(std::string_view trade, uint8_t level, int32_t experience, int32_t next,
                      int32_t gold);                   // 15
Message Figure16(InType type, uint16_t value);         // 16 life, 17 mana
Message Figure32(InType type, int32_t value);          // 18 gold, 19 experience
Message AllFigures(std::span<const uint16_t> values);  // 20: sixteen 16-bit figures
Message FreeLines(std::string_view text);              // 65
Message EquipmentFilled(uint8_t place, std::string_view name, uint8_t colour, uint16_t icon);  // 21
// 22 and 24: the place or slot as a 16-bit value.
Message Emptied(InType type, uint16_t index);
Message BagSlotFilled(uint8_t slot, uint16_t icon, uint8_t use, std::string_view description);
Message StorageSlotFilled(uint8_t slot, uint16_t icon, std::string_view description);  // 49
Message StorageSlotEmptied(uint8_t slot);                                              // 50

// The overlay menu (62): up to 16 item pictures with a title and one description line each.
Message OverlayMenu(int32_t menu_id, std::span<const uint16_t> icons, uint16_t title_colour,
                    uint16_t text_colour, uint16_t duration_ms, std::string_view title,
                    std::string_view lines);
// A word string after the type: 53 library change, 54 scroll page, 66 server change.
Message TextAt1(InType type, std::string_view text);
Message U16At1(InType type, uint16_t value);                // 57 darkness, 64 sound
Message Music(uint16_t number);                             // 56
Message DarknessAndSight(uint8_t darkness, uint8_t sight);  // 67
Message FollowOrder(uint16_t x, uint16_t y);                // 63

}  // namespace vh::server
