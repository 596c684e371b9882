/*
 * Checks the SHA-1 code against fixed digests and checks that feeding a text in pieces gives the
 * digest of the whole.
 */
#include "sha1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vh::tool {
namespace {

std::string HexOf(const std::string& text) {
  return Sha1Hex({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

TEST(Sha1, KnownVectors) {
  EXPECT_EQ(HexOf(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(HexOf("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  // 56 bytes: the length no longer fits in the first block.
  EXPECT_EQ(HexOf("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
  EXPECT_EQ(HexOf(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(Sha1, PiecesGiveTheSameDigest) {
  const std::string text(200, 'q');
  Sha1 sha;
  // 200 is no multiple of 7: 28 pieces take 196 bytes and the last takes 4. The piece from 63 to
  // 69 crosses the first 64-byte block, so bytes must carry over between updates.
  for (size_t i = 0; i < text.size(); i += 7) {
    const size_t n = std::min<size_t>(7, text.size() - i);
    sha.Update({reinterpret_cast<const uint8_t*>(text.data() + i), n});
  }
  EXPECT_EQ(sha.FinishHex(), HexOf(text));
}

}  // namespace
}  // namespace vh::tool
