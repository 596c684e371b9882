/*
 * Pins the byte layout of the messages built by the outbound functions. A builder returns an
 * OutMessage, Of copies its bytes into a vector, and the tests compare them with literal bytes. In
 * the expected data the first byte tells the message kind, and the numbers after it are 16 or 32
 * bits wide with the low byte first. Messages with fixed text fields and an over-long chat have
 * their own tests, because limits shape their bytes as much as the values do.
 */
#include "protocol/outbound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vh {
namespace {

using Bytes = std::vector<uint8_t>;

// Copies exactly length() bytes, so comparing the result checks the length together with the
// content.
Bytes Of(const OutMessage& m) {
  return Bytes(m.data(), m.data() + m.length());
}

TEST(OutboundTest, GreetingBytes) {
  EXPECT_EQ(Of(outbound::ClientVersion()), (Bytes{2, 10, 0}));
  EXPECT_EQ(Of(outbound::MachineNumber(0x12345678)), (Bytes{255, 0x78, 0x56, 0x34, 0x12}));
}

TEST(OutboundTest, LogOnFields) {
  OutMessage m = outbound::LogOn("hero", "secret");
  // 65 is the kind byte plus two fields of 32 bytes, which start at offsets 1 and 33.
  ASSERT_EQ(m.length(), 65);
  EXPECT_EQ(m.data()[0], 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.data() + 1)), "hero");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.data() + 33)), "secret");
  // A text longer than its field is cut so that its terminator stays in the field.
  OutMessage long_id = outbound::CreateAccount(std::string(40, 'i'), std::string(40, 'p'));
  ASSERT_EQ(long_id.length(), 65);
  EXPECT_EQ(long_id.data()[0], 4);
  // Offsets 32 and 64 are the last bytes of the two fields: 40 letters are cut to 31 and a zero.
  // The 'p' at 33 shows that the first text did not run into the second field.
  EXPECT_EQ(long_id.data()[32], 0);
  EXPECT_EQ(long_id.data()[64], 0);
  EXPECT_EQ(long_id.data()[33], 'p');
}

// Two rows worked out: Step sends 300, which is 0x012C, as 0x2C, 1. MenuChoice(9, 2, "ab") sends 9
// in four bytes, 2 in two, then the text length in two bytes and the text without a terminator.
TEST(OutboundTest, LayoutsAndLengths) {
  struct Case {
    OutMessage message;
    Bytes bytes;
  } cases[] = {
      {outbound::Leave(), {1, 0, 0}},
      {outbound::KeyV(), {10, 86, 0}},
      {outbound::Turn(6), {20, 6, 0}},
      {outbound::Step(6, 300, 7), {21, 6, 0, 0x2C, 1, 7, 0}},
      {outbound::Chat("@RANK"), {22, 5, 0, '@', 'R', 'A', 'N', 'K'}},
      {outbound::Strike(2), {23, 2, 0}},
      {outbound::CastAtCharacter(3, 0x01020304, 5, 6), {24, 3, 0, 4, 3, 2, 1, 5, 0, 6, 0}},
      {outbound::CastUntargeted(7), {25, 7, 0}},
      {outbound::CastAtCell(1, 2, 3), {27, 1, 0, 2, 0, 3, 0}},
      {outbound::UseItemKind1(4), {29, 4, 0}},
      {outbound::UseItemKind2(4), {30, 4, 0}},
      {outbound::PickUp(), {31, 0, 0}},
      {outbound::DropItem(23), {32, 23, 0}},
      {outbound::UseItemKind3(4), {34, 4, 0}},
      {outbound::TakeOff(5), {35, 5, 0}},
      {outbound::UseItemOn(2, 0xAABBCCDD), {36, 2, 0, 0xDD, 0xCC, 0xBB, 0xAA}},
      {outbound::MoveItem(1, 2), {37, 1, 0, 2, 0}},
      {outbound::MoveSpell(3, 4), {38, 3, 0, 4, 0}},
      {outbound::MenuChoice(9, 2, "ab"), {43, 9, 0, 0, 0, 2, 0, 2, 0, 'a', 'b'}},
      {outbound::RaiseStrength(), {44, 0, 0}},
      {outbound::RaiseMagic(), {45, 0, 0}},
      {outbound::RaiseSpeed(), {46, 0, 0}},
      {outbound::RaiseVitality(), {47, 0, 0}},
      {outbound::NoticeListPage(0), {48, 0, 0}},
      {outbound::NoticeRead(513), {49, 1, 2}},
      {outbound::IdentifyEquipped(1), {51, 1, 0}},
      {outbound::NetStateProbe(), {52, 0, 0}},
      {outbound::SellItem(1), {53, 1, 0}},
      {outbound::EntrustItem(1), {54, 1, 0}},
      {outbound::IdentifyItem(1), {55, 1, 0}},
      {outbound::RepairItem(1), {56, 1, 0}},
      {outbound::TakeBackStored(11), {58, 11, 0}},
      {outbound::KeyC(), {59, 67, 0}},
      {outbound::RepairAll(), {60, 0, 0}},
      {outbound::CastAtPointer(1, 7, 8, 9), {61, 1, 0, 7, 0, 0, 0, 8, 0, 9, 0}},
      {outbound::SysopListPage(2), {62, 2, 0}},
      {outbound::SysopRead(3), {63, 3, 0}},
      {outbound::ButtonPanelShown(), {65, 0, 0}},
      {outbound::ButtonPanelHidden(), {66, 0, 0}},
      {outbound::SoundOn(), {67, 0, 0}},
      {outbound::SoundOff(), {68, 0, 0}},
      {outbound::TalkToNpc(0x10203040), {69, 0x40, 0x30, 0x20, 0x10}},
      {outbound::KeyQ(), {70, 0, 0}},
      {outbound::KeyW(), {71, 0, 0}},
      {outbound::KeyE(), {72, 0, 0}},
      {outbound::DeleteSpell(39), {73, 39, 0}},
      {outbound::AddressAnswer("1.2.3.4"), {254, 7, 0, '1', '.', '2', '.', '3', '.', '4'}},
  };
  // The label is converted to int because a uint8_t would be printed as a character.
  for (const Case& c : cases) EXPECT_EQ(Of(c.message), c.bytes) << int(c.bytes[0]);
}

TEST(OutboundTest, PostHasTitleFieldThenText) {
  OutMessage m = outbound::NoticePost("Title", "line\r");
  // 35 is the kind byte, a 32-byte title field and a 16-bit text length. The text therefore starts
  // at offset 35, and its fifth byte, the '\r', is at 39.
  ASSERT_EQ(m.length(), 35 + 5);
  EXPECT_EQ(m.data()[0], 50);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.data() + 1)), "Title");
  EXPECT_EQ(m.data()[33], 5);
  EXPECT_EQ(m.data()[39], '\r');
  EXPECT_EQ(outbound::SysopPost("", "").data()[0], 64);
  EXPECT_EQ(outbound::SysopPost("", "").length(), 35);
}

TEST(OutboundTest, LongChatIsCutToTheLongestSendableMessage) {
  OutMessage m = outbound::Chat(std::string(5000, 'c'));
  EXPECT_EQ(m.length(), OutMessage::kCapacity);
  // The length field counts the text after the cut, which is the capacity less the three bytes
  // before the text, and not the 5000 asked for.
  EXPECT_EQ(m.data()[1] | (m.data()[2] << 8), OutMessage::kCapacity - 3);
}

}  // namespace
}  // namespace vh
