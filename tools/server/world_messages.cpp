#include "server/world_messages.h"

#include "data/byte_writer.h"
#include "protocol/word_string.h"

namespace vh::server {

namespace {

// The cut comes before the length is written, so the prefix equals the number of bytes that
// follow. A text of 5000 bytes goes out as length 4093 and its first 4093 bytes.
void Word(ByteWriter& w, std::string_view text) {
  if (text.size() > static_cast<size_t>(kMaxWordString)) text = text.substr(0, kMaxWordString);
  w.U16(static_cast<uint16_t>(text.size()));
  w.Bytes(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Type and id take five bytes, so the first field a caller adds lies at offset 5.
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
  // Two zero bytes after the icon keep the description at offset 8.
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
  // Four zero bytes fill offsets 6 to 9; the direction follows at 10, the look at 16, the visual
  // state at 29, the sight mode at 38 and the text at 39.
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

// Shares its first 24 bytes of layout with AddObject, then puts the frame delay at 24 and the
// animation table at 26 where AddObject has the visual state, so the name starts at 46.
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

// The bounds check for the fixed-width readers and ReadField, which fetch their bytes through
// here; they need no length test of their own.
uint8_t ReadU8(std::span<const uint8_t> message, size_t offset) {
  return offset < message.size() ? message[offset] : 0;
}

// Low byte first: 34 12 (hex) reads as 0x1234. If the message ends after the 34, the high byte
// counts as zero and the result is 0x0034.
uint16_t ReadU16(std::span<const uint8_t> message, size_t offset) {
  return static_cast<uint16_t>(ReadU8(message, offset) | ReadU8(message, offset + 1) << 8);
}

// The upper half is widened to unsigned before the shift, so a half of 0x8000 becomes 0x80000000
// without passing through a signed int.
uint32_t ReadU32(std::span<const uint8_t> message, size_t offset) {
  return static_cast<uint32_t>(ReadU16(message, offset)) |
         static_cast<uint32_t>(ReadU16(message, offset + 2)) << 16;
}

// Running past the end of the message also stops the loop, since ReadU8 then returns the zero that
// ends the text.
std::string ReadField(std::span<const uint8_t> message, size_t offset, size_t width) {
  std::string text;
  for (size_t i = 0; i < width; ++i) {
    const uint8_t c = ReadU8(message, offset + i);
    if (c == 0) break;
    text += static_cast<char>(c);
  }
  return text;
}

// The offset is tested first because subspan with an offset beyond the size is undefined.
std::string ReadWord(std::span<const uint8_t> message, size_t offset) {
  return offset < message.size() ? ReadWordString(message.subspan(offset)) : std::string();
}

}  // namespace vh::server
