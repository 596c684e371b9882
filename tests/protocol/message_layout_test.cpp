#include "protocol/inbound_messages.h"
#include "protocol/panel_messages.h"
#include "protocol/request_messages.h"
#include "protocol/wire_io.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vh {
namespace {

// One field of a layout: its offset from the type byte and its width; width 0 is a word
// string (n + 2 bytes).
struct FieldAt {
  size_t offset;
  size_t width;
  bool operator==(const FieldAt&) const = default;
};
using Layout = std::vector<FieldAt>;

std::ostream& operator<<(std::ostream& out, const FieldAt& f) {
  return out << "{" << f.offset << ", " << f.width << "}";
}

// A zero-terminated text up to the end of the message.
constexpr size_t kToEnd = 9999;

// Walks a record's fields as the reader and the writer do and notes where each lies.
class LayoutProbe {
 public:
  template <class T>
  void U8(T&) {
    Note(1);
  }
  template <class T>
  void U16(T&) {
    Note(2);
  }
  template <class T>
  void U32(T&) {
    Note(4);
  }
  template <class T>
  void I32(T&) {
    Note(4);
  }
  void Record(TAppearance&) { Note(TAppearance::kSize); }
  void Record(TVisualState&) { Note(TVisualState::kSize); }
  template <size_t N>
  void Bytes(std::array<uint8_t, N>&) {
    Note(N);
  }
  template <size_t N>
  void U16s(std::array<uint16_t, N>&) {
    Note(2 * N);
  }
  void Field(std::string&, size_t width) { Note(width); }
  void WordString(std::string&) {
    fields.push_back({next, 0});
    next += 2;
  }
  void Terminated(std::string&) { fields.push_back({next, kToEnd}); }
  void Skip(size_t width) { next += width; }

  Layout fields;

 private:
  void Note(size_t width) {
    fields.push_back({next, width});
    next += width;
  }
  size_t next = 1;
};

template <class Record>
Layout LayoutOf() {
  Record record;
  LayoutProbe probe;
  record.Fields(probe);
  return probe.fields;
}

constexpr size_t kText = 0;

// Every layout of the message catalogue against the record that reads and writes it.
TEST(MessageLayoutTest, EveryRecordLiesWhereTheCatalogueSays) {
  const struct Case {
    const char* name;
    Layout record;
    Layout catalogue;
  } cases[] = {
      {"13 chat line", LayoutOf<ChatLineMessage>(), {{1, 2}, {3, 2}, {5, kText}}},
      {"27 enter map",
       LayoutOf<EnterMapMessage>(),
       {{1, 1}, {2, 4}, {10, 2}, {12, 2}, {14, 2}, {16, 13}, {29, 9}, {38, 1}, {39, kText}}},
      {"28/31 cell action", LayoutOf<CellActionMessage>(), {{1, 4}, {5, 2}, {7, 2}, {9, 2}}},
      {"32 speech", LayoutOf<SpeechMessage>(), {{1, 4}, {6, kText}}},
      {"33/34/39 direction action", LayoutOf<DirActionMessage>(), {{1, 4}, {5, 2}}},
      {"35/37/60 byte action", LayoutOf<ByteActionMessage>(), {{1, 4}, {5, 1}}},
      {"38 appearance", LayoutOf<AppearanceChangeMessage>(), {{1, 4}, {5, 13}, {18, kText}}},
      {"52 visual state", LayoutOf<VisualStateMessage>(), {{1, 4}, {5, 9}}},
      {"29 add object",
       LayoutOf<AddObjectMessage>(),
       {{1, 4}, {5, 2}, {7, 2}, {9, 2}, {11, 13}, {24, 9}, {33, kText}}},
      {"30 remove object", LayoutOf<RemoveObjectMessage>(), {{1, 4}}},
      {"object id first", LayoutOf<ObjectHeader>(), {{1, 4}}},
      {"40 moving spell",
       LayoutOf<MovingSpellMessage>(),
       {{1, 4}, {5, 2}, {7, 2}, {9, 13}, {22, 1}, {23, 1}, {24, 1}, {25, 1}}},
      {"58/61 creature",
       LayoutOf<AddCreatureMessage>(),
       {{1, 4}, {5, 2}, {7, 2}, {9, 2}, {11, 13}, {24, 2}, {26, 20}, {46, kText}}},
      {"51 send interval", LayoutOf<SendIntervalMessage>(), {{1, 2}}},
      {"53/54/66 text", LayoutOf<TextMessage>(), {{1, kText}}},
      {"55 sound effect", LayoutOf<SoundEffectMessage>(), {{6, 2}}},
      {"56 music", LayoutOf<MusicMessage>(), {{6, 2}}},
      {"57/64 value", LayoutOf<ValueMessage>(), {{1, 2}}},
      {"67 darkness and sight", LayoutOf<DarknessAndSightMessage>(), {{1, 1}, {2, 1}}},
      {"63 follow order", LayoutOf<FollowOrderMessage>(), {{1, 2}, {3, 2}}},
      {"62 overlay menu",
       LayoutOf<MenuMessage>(),
       {{1, 4}, {5, 1}, {6, 2}, {8, 2}, {10, 2}, {12, 32}, {44, 32}, {76, kText}}},
      {"15 character information",
       LayoutOf<CharacterInfoMessage>(),
       {{1, 32}, {33, 1}, {34, 4}, {38, 4}, {42, 4}}},
      {"18/19 amount", LayoutOf<AmountMessage>(), {{1, 4}}},
      {"20 all figures",
       LayoutOf<AllFiguresMessage>(),
       {{1, 2},
        {3, 2},
        {5, 2},
        {7, 2},
        {9, 2},
        {11, 2},
        {13, 2},
        {15, 2},
        {17, 2},
        {19, 2},
        {21, 2},
        {23, 2},
        {25, 2},
        {27, 2},
        {29, 2},
        {31, 2}}},
      {"21 equipment filled",
       LayoutOf<EquipmentFilledMessage>(),
       {{1, 1}, {2, 32}, {34, 1}, {35, 2}}},
      {"22/24/26 emptied", LayoutOf<SlotEmptiedMessage>(), {{1, 2}}},
      {"23 bag slot", LayoutOf<BagSlotMessage>(), {{1, 1}, {2, 2}, {4, 1}, {5, kText}}},
      {"49 storage slot", LayoutOf<StorageSlotMessage>(), {{1, 1}, {2, 2}, {5, kText}}},
      {"50 storage emptied", LayoutOf<StorageSlotEmptiedMessage>(), {{1, 1}}},
      {"25 spell slot", LayoutOf<SpellSlotMessage>(), {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {8, kText}}},
      {"41 notice entry", LayoutOf<NoticeEntryMessage>(), {{1, 2}, {3, kToEnd}}},
      {"out 3/4 account", LayoutOf<AccountRequest>(), {{1, 32}, {33, 32}}},
      {"out indexed", LayoutOf<IndexRequest>(), {{1, 2}}},
      {"out 20/23 direction", LayoutOf<DirRequest>(), {{1, 2}}},
      {"out 21 step", LayoutOf<StepRequest>(), {{1, 2}, {3, 2}, {5, 2}}},
      {"out 22/254 text", LayoutOf<TextRequest>(), {{1, kText}}},
      {"out 24/61 cast", LayoutOf<CastRequest>(), {{1, 2}, {3, 4}, {7, 2}, {9, 2}}},
      {"out 27 cast at cell", LayoutOf<CastAtCellRequest>(), {{1, 2}, {3, 2}, {5, 2}}},
      {"out 36 use on", LayoutOf<UseItemOnRequest>(), {{1, 2}, {3, 4}}},
      {"out 37/38 move", LayoutOf<MoveRequest>(), {{1, 2}, {3, 2}}},
      {"out 43 menu choice", LayoutOf<MenuChoiceRequest>(), {{1, 4}, {5, 2}, {7, kText}}},
      {"out 50/64 post", LayoutOf<PostRequest>(), {{1, 32}, {33, kText}}},
      {"out 69/255 number", LayoutOf<NumberRequest>(), {{1, 4}}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.record, c.catalogue) << c.name;
}

TComData MessageOf(std::vector<uint8_t> bytes) {
  TComData m;
  std::copy(bytes.begin(), bytes.end(), m.Data.begin());
  m.Len = static_cast<int32_t>(bytes.size());
  return m;
}

// The primitives put each byte in its place: every field of an enter-map message distinct.
TEST(MessageLayoutTest, ReaderTakesEachFieldFromItsBytes) {
  std::vector<uint8_t> bytes(39);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
  bytes[0] = Code(InType::kEnterMap);
  bytes.insert(bytes.end(), {2, 0, 'a', 'b'});
  bool whole = false;
  const auto m = Decode<EnterMapMessage>(MessageOf(bytes), &whole);
  EXPECT_TRUE(whole);
  EXPECT_EQ(m.Type, InType::kEnterMap);
  EXPECT_EQ(m.Darkness, 1);
  EXPECT_EQ(m.PlayerId, 0x05040302u);
  EXPECT_EQ(m.Dir, 0x0B0A);
  EXPECT_EQ(m.X, 0x0D0C);
  EXPECT_EQ(m.Y, 0x0F0E);
  EXPECT_EQ(m.Look.SpriteKind, 16);
  EXPECT_EQ(m.Look.SpellSpan, 28);
  EXPECT_EQ(m.Visual.LightClass, 29);
  EXPECT_EQ(m.Visual.MoveMode, 37);
  EXPECT_EQ(m.SightMode, 38);
  EXPECT_EQ(m.MapText, "ab");
  // And the writer gives the same bytes back, the field nobody reads as zeros.
  const OutMessage out = Encode(m);
  const std::vector<uint8_t> again(out.bytes().begin(), out.bytes().end());
  for (size_t i = 6; i < 10; ++i) bytes[i] = 0;
  EXPECT_EQ(again, bytes);
}

// A message cut short reads its missing fields as zero, and the reader says so.
TEST(MessageLayoutTest, ShortMessagesReadZeroAndAreReported) {
  const struct Case {
    std::vector<uint8_t> bytes;
    bool whole;
  } cases[] = {
      {{Code(InType::kChatLine), 1, 0, 2, 0, 3, 0, 'x', 'y', 'z'}, true},
      {{Code(InType::kChatLine), 1, 0, 2, 0, 0, 0}, true},          // an empty line
      {{Code(InType::kChatLine), 1, 0, 2, 0, 3, 0, 'x', 0}, true},  // ended by a zero
      {{Code(InType::kChatLine), 1, 0, 2, 0, 3, 0, 'x'}, false},
      {{Code(InType::kChatLine), 1, 0, 2, 0, 3}, false},  // the length cut
      {{Code(InType::kChatLine), 1, 0, 2}, false},
  };
  for (const Case& c : cases) {
    bool whole = !c.whole;
    const auto m = Decode<ChatLineMessage>(MessageOf(c.bytes), &whole);
    EXPECT_EQ(whole, c.whole) << c.bytes.size() << " bytes";
    EXPECT_EQ(m.Colour, 1);
  }
  bool whole = true;
  const auto cut = Decode<ChatLineMessage>(MessageOf({Code(InType::kChatLine), 7}), &whole);
  EXPECT_FALSE(whole);
  EXPECT_EQ(cut.Colour, 7);
  EXPECT_EQ(cut.Background, 0);
  EXPECT_EQ(cut.Line, "");
}

// The word string limit, the same for every record: a length of 4093 is read, one above reads
// as empty; a writer cuts a text to what the longest message holds.
TEST(MessageLayoutTest, WordStringLimitHoldsForEveryRecord) {
  std::vector<uint8_t> bytes(1 + 2 + 4093, 'w');
  bytes[0] = Code(InType::kServerChange);
  bytes[1] = 4093 & 0xFF;
  bytes[2] = 4093 >> 8;
  bool whole = false;
  EXPECT_EQ(Decode<TextMessage>(MessageOf(bytes), &whole).Text.size(), 4093u);
  EXPECT_TRUE(whole);
  bytes[1] = 4094 & 0xFF;
  EXPECT_EQ(Decode<TextMessage>(MessageOf(bytes)).Text, "");
  const OutMessage out = Encode(TextMessage{InType::kServerChange, std::string(5000, 'w')});
  EXPECT_EQ(out.length(), OutMessage::kCapacity);
  EXPECT_EQ(Decode<TextMessage>(out.bytes()).Text.size(),
            static_cast<size_t>(OutMessage::kCapacity - 3));
}

}  // namespace
}  // namespace vh
