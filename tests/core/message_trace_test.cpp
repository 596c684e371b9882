/*
 * Checks the text form of traced messages, from the single line that FormatTraceLine builds to the
 * stream StderrMessageTrace writes, and the name tables behind it. The direction matters
 * throughout: it picks the arrow, the name table and whether a password is masked.
 */
#include "core/message_trace.h"
#include "protocol/message_names.h"
#include "protocol/outbound.h"

#include <gtest/gtest.h>

#include <string>

namespace vh {
namespace {

TEST(MessageTraceTest, LineHasDirectionTypeNameAndHex) {
  OutMessage m = outbound::ClientVersion();
  EXPECT_EQ(FormatTraceLine(true, m.data(), m.length()), "-> 2 client version: 02 0a 00");
  const uint8_t in[] = {253, 0, 0};
  EXPECT_EQ(FormatTraceLine(false, in, 3), "<- 253 network-state answer: fd 00 00");
}

TEST(MessageTraceTest, PasswordIsMasked) {
  // The letters of "Zq" do not occur in "hero", so finding 5a or 71 could only come from the
  // password.
  for (OutMessage m : {outbound::LogOn("hero", "Zq"), outbound::CreateAccount("hero", "Zq")}) {
    std::string line = FormatTraceLine(true, m.data(), m.length());
    EXPECT_EQ(line.find("5a"), std::string::npos) << line;           // 'Z'
    EXPECT_EQ(line.find("71"), std::string::npos) << line;           // 'q'
    EXPECT_NE(line.find("68 65 72 6f"), std::string::npos) << line;  // the ID stays
    size_t stars = 0;
    // Steps by two, so each masked byte counts once. There are 32 for a two-letter password, so
    // the mask does not give away its length.
    for (size_t at = line.find("**"); at != std::string::npos; at = line.find("**", at + 2))
      ++stars;
    EXPECT_EQ(stars, 32u);
  }
  // Inbound 3 is a log-on answer, not a password carrier.
  const uint8_t in[] = {3, 0x5a, 0};
  EXPECT_EQ(FormatTraceLine(false, in, 3), "<- 3 log-on answer: 03 5a 00");
}

TEST(MessageTraceTest, WritesOneLinePerMessage) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  StderrMessageTrace trace(out);
  const uint8_t bytes[] = {52, 0, 0};
  trace.Sent(bytes, 3);
  trace.Received(bytes, 3);
  // Going from writing to reading on one stream needs a reposition in between.
  std::rewind(out);
  char buf[256] = {};
  size_t n = std::fread(buf, 1, sizeof buf - 1, out);
  std::fclose(out);
  EXPECT_EQ(std::string(buf, n),
            "-> 52 network-state probe: 34 00 00\n<- 52 visual state: 34 00 00\n");
}

TEST(MessageNamesTest, EveryTypeHasAName) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int t = 0; t < 256; ++t) {
    EXPECT_NE(InboundName(static_cast<uint8_t>(t)), nullptr);
    EXPECT_NE(OutboundName(static_cast<uint8_t>(t)), nullptr);
  }
  EXPECT_STREQ(InboundName(27), "enter map");
  EXPECT_STREQ(OutboundName(21), "step");
  EXPECT_STREQ(OutboundName(200), "unused");
}

}  // namespace
}  // namespace vh
