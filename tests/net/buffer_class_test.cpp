/*
 * Checks the byte ring at its limits: how much it holds, what a refused write leaves behind, and
 * whether data survives crossing the end. Pattern makes the bytes, and a different seed per write
 * shows up data from the wrong one.
 */
#include "net/buffer_class.h"

#include <gtest/gtest.h>

#include <vector>

namespace vh {
namespace {

std::vector<uint8_t> Pattern(int n, int seed) {
  std::vector<uint8_t> v(n);
  for (int i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7 + seed);
  return v;
}

TEST(ReceiveBuffer, HoldsAtMostOneByteLessThanItsSize) {
  TBufferClass ring;
  EXPECT_FALSE(ring.Write(8192, Pattern(8192, 0).data()));
  // A write that does not fit is refused whole, not cut to size.
  EXPECT_EQ(ring.Count(), 0);
  EXPECT_TRUE(ring.Write(8191, Pattern(8191, 0).data()));
  EXPECT_EQ(ring.Count(), 8191);
  EXPECT_EQ(ring.Free(), 0);
  EXPECT_FALSE(ring.Write(1, Pattern(1, 0).data()));
  EXPECT_EQ(ring.Count(), 8191);
}

TEST(ReceiveBuffer, WritesAndReadsWrapAroundTheEnd) {
  TBufferClass ring;
  std::vector<uint8_t> sink(8192);
  ASSERT_TRUE(ring.Write(6000, Pattern(6000, 1).data()));
  ASSERT_EQ(ring.Read(5000, sink.data()), 5000);
  const auto chunk = Pattern(5000, 3);
  ASSERT_TRUE(ring.Write(5000, chunk.data()));  // runs past the end of the ring
  // 11000 - 8192 = 2808, with 1000 old bytes still unread.
  EXPECT_EQ(ring.WritePos(), (6000 + 5000) % 8192);
  EXPECT_EQ(ring.Count(), 6000);
  ASSERT_EQ(ring.Read(1000, sink.data()), 1000);
  std::vector<uint8_t> out(5000);
  // Asking for more than is held returns what there is.
  EXPECT_EQ(ring.Read(9999, out.data()), 5000);  // the read wraps as well
  EXPECT_EQ(out, chunk);
  EXPECT_EQ(ring.Count(), 0);
  EXPECT_EQ(ring.Read(10, out.data()), 0);
  ring.Clear();
  EXPECT_EQ(ring.ReadPos(), 0);
  EXPECT_EQ(ring.WritePos(), 0);
}

}  // namespace
}  // namespace vh
