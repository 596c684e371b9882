#include "server/world/world_messages.h"

#include "data/byte_writer.h"

#include <algorithm>
#include "protocol/word_string.h"

namespace vh::server {

namespace {

void Word(ByteWriter& w, std::string_view text) {
  if (text.size() > static_cast<size_t>(kMaxWordString)) text = text.substr(0, kMaxWordString);
  w.U16(static_cast<uint16_t>(text.size()));
  w.Bytes(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

ByteWriter Start(uint8_t type, uint32_t id) {
  ByteWriter w;
  w.U8(type);
  w.U32(id);
  return w;
}

}  // namespace

Message LogOnAccepted() {
  return {Code(InType::kLogOnAccepted), 0, 0};
}

Message SendInterval(uint16_t ms) {
  ByteWriter w;
  w.U8(Code(InType::kSendInterval));
  w.U16(ms);
  return w.Take();
}

Message ChatLine(std::string_view text, uint16_t colour, uint16_t background) {
  ByteWriter w;
  w.U8(Code(InType::kChatLine));
  w.U16(colour);
  w.U16(background);
  Word(w, text);
  return w.Take();
}

Message SpellSlot(uint8_t slot, uint8_t target_kind, uint8_t level, uint16_t icon,
                  std::string_view description) {
  ByteWriter w;
  w.U8(Code(InType::kSpellSlotFilled));
  w.U8(slot);
  w.U8(target_kind);
  w.U8(level);
  w.U16(icon);
  w.U16(0);
  Word(w, description);
  return w.Take();
}

Message EnterMap(uint8_t darkness, uint32_t player_id, uint16_t dir, uint16_t x, uint16_t y,
                 const Appearance& look, const VisualState& visual, uint8_t sight_mode,
                 std::string_view map_text) {
  ByteWriter w;
  w.U8(Code(InType::kEnterMap));
  w.U8(darkness);
  w.U32(player_id);
  w.U32(0);
  w.U16(dir);
  w.U16(x);
  w.U16(y);
  w.Bytes(look);
  w.Bytes(visual);
  w.U8(sight_mode);
  Word(w, map_text);
  return w.Take();
}

Message AddObject(uint32_t id, uint16_t dir, uint16_t x, uint16_t y, const Appearance& look,
                  const VisualState& visual, std::string_view full_text) {
  ByteWriter w = Start(Code(InType::kAddObject), id);
  w.U16(dir);
  w.U16(x);
  w.U16(y);
  w.Bytes(look);
  w.Bytes(visual);
  Word(w, full_text);
  return w.Take();
}

Message AddCreature(uint8_t type, uint32_t id, uint16_t dir, uint16_t x, uint16_t y,
                    const Appearance& look, uint16_t frame_delay, const AnimationTable& table,
                    std::string_view name) {
  ByteWriter w = Start(type, id);
  w.U16(dir);
  w.U16(x);
  w.U16(y);
  w.Bytes(look);
  w.U16(frame_delay);
  w.Bytes(table);
  Word(w, name);
  return w.Take();
}

Message RemoveObject(uint32_t id) {
  return Start(Code(InType::kRemoveObject), id).Take();
}

Message CellAction(uint8_t type, uint32_t id, uint16_t dir, uint16_t x, uint16_t y) {
  ByteWriter w = Start(type, id);
  w.U16(dir);
  w.U16(x);
  w.U16(y);
  return w.Take();
}

Message DirAction(uint8_t type, uint32_t id, uint16_t dir) {
  ByteWriter w = Start(type, id);
  w.U16(dir);
  return w.Take();
}

Message ByteAction(uint8_t type, uint32_t id, uint8_t value) {
  ByteWriter w = Start(type, id);
  w.U8(value);
  return w.Take();
}

Message Speech(uint32_t id, std::string_view text) {
  ByteWriter w = Start(Code(InType::kSpeech), id);
  w.U8(0);  // not read by the client
  Word(w, text);
  return w.Take();
}

Message AppearanceChange(uint32_t id, const Appearance& look, std::string_view full_text) {
  ByteWriter w = Start(Code(InType::kAppearanceChange), id);
  w.Bytes(look);
  Word(w, full_text);
  return w.Take();
}

Message MovingSpell(uint32_t caster, uint16_t target_x, uint16_t target_y, const Appearance& look,
                    uint8_t pattern, uint8_t speed, uint8_t trail_length, uint8_t trail_fade) {
  ByteWriter w = Start(Code(InType::kMovingSpell), caster);
  w.U16(target_x);
  w.U16(target_y);
  w.Bytes(look);
  w.U8(pattern);
  w.U8(speed);
  w.U8(trail_length);
  w.U8(trail_fade);
  return w.Take();
}

Message ProbeAnswer() {
  return {Code(InType::kNetStateAnswer), 0, 0};
}

uint8_t ReadU8(std::span<const uint8_t> message, size_t offset) {
  return offset < message.size() ? message[offset] : 0;
}

uint16_t ReadU16(std::span<const uint8_t> message, size_t offset) {
  return static_cast<uint16_t>(ReadU8(message, offset) | ReadU8(message, offset + 1) << 8);
}

uint32_t ReadU32(std::span<const uint8_t> message, size_t offset) {
  return static_cast<uint32_t>(ReadU16(message, offset)) |
         static_cast<uint32_t>(ReadU16(message, offset + 2)) << 16;
}

std::string ReadField(std::span<const uint8_t> message, size_t offset, size_t width) {
  std::string text;
  for (size_t i = 0; i < width; ++i) {
    const uint8_t c = ReadU8(message, offset + i);
    if (c == 0) break;
    text += static_cast<char>(c);
  }
  return text;
}

std::string ReadWord(std::span<const uint8_t> message, size_t offset) {
  return offset < message.size() ? ReadWordString(message.subspan(offset)) : std::string();
}

}  // namespace vh::server

namespace vh::server {

namespace {

ByteWriter Typed(InType type) {
  ByteWriter w;
  w.U8(Code(type));
  return w;
}

}  // namespace

Message CharacterInfo(std::string_view trade, uint8_t level, int32_t experience, int32_t next,
                      int32_t gold) {
  ByteWriter w = Typed(InType::kCharacterInformation);
  w.Field(trade.substr(0, 31), 32);
  w.U8(level);
  w.I32(experience);
  w.I32(next);
  w.I32(gold);
  return w.Take();
}

Message Figure16(InType type, uint16_t value) {
  ByteWriter w = Typed(type);
  w.U16(value);
  return w.Take();
}

Message Figure32(InType type, int32_t value) {
  ByteWriter w = Typed(type);
  w.I32(value);
  return w.Take();
}

Message AllFigures(std::span<const uint16_t> values) {
  ByteWriter w = Typed(InType::kAllFigures);
  for (size_t i = 0; i < 16; ++i) w.U16(i < values.size() ? values[i] : 0);
  return w.Take();
}

Message FreeLines(std::string_view text) {
  ByteWriter w = Typed(InType::kFreeTextLines);
  Word(w, text);
  return w.Take();
}

Message EquipmentFilled(uint8_t place, std::string_view name, uint8_t colour, uint16_t icon) {
  ByteWriter w = Typed(InType::kEquipmentFilled);
  w.U8(place);
  w.Field(name.substr(0, 31), 32);
  w.U8(colour);
  w.U16(icon);
  return w.Take();
}

Message Emptied(InType type, uint16_t index) {
  return Figure16(type, index);
}

Message BagSlotFilled(uint8_t slot, uint16_t icon, uint8_t use, std::string_view description) {
  ByteWriter w = Typed(InType::kBagSlotFilled);
  w.U8(slot);
  w.U16(icon);
  w.U8(use);
  Word(w, description);
  return w.Take();
}

Message StorageSlotFilled(uint8_t slot, uint16_t icon, std::string_view description) {
  ByteWriter w = Typed(InType::kStorageSlotFilled);
  w.U8(slot);
  w.U16(icon);
  w.U8(0);
  Word(w, description);
  return w.Take();
}

Message StorageSlotEmptied(uint8_t slot) {
  ByteWriter w = Typed(InType::kStorageSlotEmptied);
  w.U8(slot);
  return w.Take();
}

Message OverlayMenu(int32_t menu_id, std::span<const uint16_t> icons, uint16_t title_colour,
                    uint16_t text_colour, uint16_t duration_ms, std::string_view title,
                    std::string_view lines) {
  ByteWriter w = Typed(InType::kOverlayMenu);
  w.I32(menu_id);
  const size_t count = std::min<size_t>(icons.size(), 16);
  w.U8(static_cast<uint8_t>(count));
  w.U16(title_colour);
  w.U16(text_colour);
  w.U16(duration_ms);
  for (size_t i = 0; i < 16; ++i) w.U16(i < count ? icons[i] : 0);
  w.Field(title.substr(0, 31), 32);
  Word(w, lines);
  return w.Take();
}

Message TextAt1(InType type, std::string_view text) {
  ByteWriter w = Typed(type);
  Word(w, text);
  return w.Take();
}

Message U16At1(InType type, uint16_t value) {
  return Figure16(type, value);
}

Message Music(uint16_t number) {
  ByteWriter w = Typed(InType::kMusic);
  w.Zeros(5);
  w.U16(number);
  return w.Take();
}

Message DarknessAndSight(uint8_t darkness, uint8_t sight) {
  ByteWriter w = Typed(InType::kDarknessAndSight);
  w.U8(darkness);
  w.U8(sight);
  return w.Take();
}

Message FollowOrder(uint16_t x, uint16_t y) {
  ByteWriter w = Typed(InType::kFollowOrder);
  w.U16(x);
  w.U16(y);
  return w.Take();
}

}  // namespace vh::server
