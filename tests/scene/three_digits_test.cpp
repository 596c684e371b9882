/*
 * Checks that ThreeDigits fills up with leading zeros to three characters, from 0 up to 255.
 */
#include "scene/three_digits.h"

#include <gtest/gtest.h>

namespace vh {
namespace {

TEST(ThreeDigitsTest, PadsWithZeros) {
  EXPECT_EQ(ThreeDigits(0), "000");
  EXPECT_EQ(ThreeDigits(7), "007");
  EXPECT_EQ(ThreeDigits(42), "042");
  EXPECT_EQ(ThreeDigits(100), "100");
  EXPECT_EQ(ThreeDigits(255), "255");
}

}  // namespace
}  // namespace vh
