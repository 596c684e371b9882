#include "server/world/world_messages.h"

#include <algorithm>

#include "protocol/inbound_messages.h"
#include "protocol/panel_messages.h"
#include "protocol/wire_io.h"
#include "protocol/word_string.h"

namespace vh::server {

namespace {

// The bytes of a message record.
template <class Record>
Message Bytes(const Record& record) {
  const OutMessage out = Encode(record);
  return Message(out.bytes().begin(), out.bytes().end());
}

TAppearance Look(const Appearance& look) {
  return ReadAppearance(look, 0);
}

TVisualState Visual(const VisualState& visual) {
  return ReadVisualState(visual, 0);
}

}  // namespace

Message LogOnAccepted() {
  return {Code(InType::kLogOnAccepted), 0, 0};
}

Message SendInterval(uint16_t ms) {
  return Bytes(SendIntervalMessage{InType::kSendInterval, ms});
}

Message ChatLine(std::string_view text, uint16_t colour, uint16_t background) {
  return Bytes(ChatLineMessage{InType::kChatLine, colour, background, std::string(text)});
}

Message SpellSlot(uint8_t slot, uint8_t target_kind, uint8_t level, uint16_t icon,
                  std::string_view description) {
  return Bytes(SpellSlotMessage{InType::kSpellSlotFilled, slot, target_kind, level, icon,
                                std::string(description)});
}

Message EnterMap(uint8_t darkness, uint32_t player_id, uint16_t dir, uint16_t x, uint16_t y,
                 const Appearance& look, const VisualState& visual, uint8_t sight_mode,
                 std::string_view map_text) {
  return Bytes(EnterMapMessage{InType::kEnterMap, darkness, player_id, dir, x, y, Look(look),
                               Visual(visual), sight_mode, std::string(map_text)});
}

Message AddObject(uint32_t id, uint16_t dir, uint16_t x, uint16_t y, const Appearance& look,
                  const VisualState& visual, std::string_view full_text) {
  return Bytes(AddObjectMessage{InType::kAddObject, id, dir, x, y, Look(look), Visual(visual),
                                std::string(full_text)});
}

Message AddCreature(uint8_t type, uint32_t id, uint16_t dir, uint16_t x, uint16_t y,
                    const Appearance& look, uint16_t frame_delay, const AnimationTable& table,
                    std::string_view name) {
  return Bytes(AddCreatureMessage{static_cast<InType>(type), id, dir, x, y, Look(look), frame_delay,
                                  table, std::string(name)});
}

Message RemoveObject(uint32_t id) {
  return Bytes(RemoveObjectMessage{InType::kRemoveObject, id});
}

Message CellAction(uint8_t type, uint32_t id, uint16_t dir, uint16_t x, uint16_t y) {
  return Bytes(CellActionMessage{static_cast<InType>(type), id, dir, x, y});
}

Message DirAction(uint8_t type, uint32_t id, uint16_t dir) {
  return Bytes(DirActionMessage{static_cast<InType>(type), id, dir});
}

Message ByteAction(uint8_t type, uint32_t id, uint8_t value) {
  return Bytes(ByteActionMessage{static_cast<InType>(type), id, value});
}

Message Speech(uint32_t id, std::string_view text) {
  return Bytes(SpeechMessage{InType::kSpeech, id, std::string(text)});
}

Message AppearanceChange(uint32_t id, const Appearance& look, std::string_view full_text) {
  return Bytes(
      AppearanceChangeMessage{InType::kAppearanceChange, id, Look(look), std::string(full_text)});
}

Message MovingSpell(uint32_t caster, uint16_t target_x, uint16_t target_y, const Appearance& look,
                    uint8_t pattern, uint8_t speed, uint8_t trail_length, uint8_t trail_fade) {
  return Bytes(MovingSpellMessage{InType::kMovingSpell, caster, target_x, target_y, Look(look),
                                  pattern, speed, trail_length, trail_fade});
}

Message ProbeAnswer() {
  return {Code(InType::kNetStateAnswer), 0, 0};
}

uint8_t ReadU8(std::span<const uint8_t> message, size_t offset) {
  return MessageReader(message).U8(offset);
}

uint16_t ReadU16(std::span<const uint8_t> message, size_t offset) {
  return MessageReader(message).U16(offset);
}

uint32_t ReadU32(std::span<const uint8_t> message, size_t offset) {
  return MessageReader(message).U32(offset);
}

std::string ReadField(std::span<const uint8_t> message, size_t offset, size_t width) {
  return MessageReader(message).Field(offset, width);
}

std::string ReadWord(std::span<const uint8_t> message, size_t offset) {
  return MessageReader(message).WordString(offset);
}

}  // namespace vh::server

namespace vh::server {

Message CharacterInfo(std::string_view trade, uint8_t level, int32_t experience, int32_t next,
                      int32_t gold) {
  return Bytes(CharacterInfoMessage{InType::kCharacterInformation, std::string(trade), level,
                                    experience, next, gold});
}

Message Figure16(InType type, uint16_t value) {
  return Bytes(ValueMessage{type, value});
}

Message Figure32(InType type, int32_t value) {
  return Bytes(AmountMessage{type, value});
}

Message AllFigures(std::span<const uint16_t> values) {
  AllFiguresMessage m;
  std::array<uint16_t, 16> v{};
  std::copy_n(values.begin(), std::min(values.size(), v.size()), v.begin());
  m = {InType::kAllFigures,
       v[0],
       v[1],
       v[2],
       v[3],
       v[4],
       v[5],
       v[6],
       v[7],
       v[8],
       v[9],
       v[10],
       v[11],
       v[12],
       v[13],
       v[14],
       v[15]};
  return Bytes(m);
}

Message FreeLines(std::string_view text) {
  return Bytes(TextMessage{InType::kFreeTextLines, std::string(text)});
}

Message EquipmentFilled(uint8_t place, std::string_view name, uint8_t colour, uint16_t icon) {
  return Bytes(
      EquipmentFilledMessage{InType::kEquipmentFilled, place, std::string(name), colour, icon});
}

Message Emptied(InType type, uint16_t index) {
  return Bytes(SlotEmptiedMessage{type, index});
}

Message BagSlotFilled(uint8_t slot, uint16_t icon, uint8_t use, std::string_view description) {
  return Bytes(BagSlotMessage{InType::kBagSlotFilled, slot, icon, use, std::string(description)});
}

Message StorageSlotFilled(uint8_t slot, uint16_t icon, std::string_view description) {
  return Bytes(
      StorageSlotMessage{InType::kStorageSlotFilled, slot, icon, std::string(description)});
}

Message StorageSlotEmptied(uint8_t slot) {
  return Bytes(StorageSlotEmptiedMessage{InType::kStorageSlotEmptied, slot});
}

Message OverlayMenu(int32_t menu_id, std::span<const uint16_t> icons, uint16_t title_colour,
                    uint16_t text_colour, uint16_t duration_ms, std::string_view title,
                    std::string_view lines) {
  MenuMessage m;
  m.MenuId = menu_id;
  const size_t count = std::min(icons.size(), MenuMessage::kMaxIcons);
  m.IconCount = static_cast<uint8_t>(count);
  m.TitleColor = title_colour;
  m.TextColor = text_colour;
  m.Duration = duration_ms;
  std::copy_n(icons.begin(), count, m.Icons.begin());
  m.Title = title;
  m.Description = lines;
  return Bytes(m);
}

Message TextAt1(InType type, std::string_view text) {
  return Bytes(TextMessage{type, std::string(text)});
}

Message U16At1(InType type, uint16_t value) {
  return Bytes(ValueMessage{type, value});
}

Message Music(uint16_t number) {
  return Bytes(MusicMessage{InType::kMusic, number});
}

Message DarknessAndSight(uint8_t darkness, uint8_t sight) {
  return Bytes(DarknessAndSightMessage{InType::kDarknessAndSight, darkness, sight});
}

Message FollowOrder(uint16_t x, uint16_t y) {
  return Bytes(FollowOrderMessage{InType::kFollowOrder, x, y});
}

}  // namespace vh::server
