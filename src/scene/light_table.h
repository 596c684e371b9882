#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace vh {

class TOrvImage;

// How a light table file's values went into its stamp.
enum class LightTableFit {
  kExact,     // a x b equals the stamp's size and the file holds all values
  kMismatch,  // a x b differs from the stamp's size: min(a x b, stamp size) values were taken
  kShort,     // the file ends before its a x b values: those present were taken
};

// Fills stamp row by row (in the stamp's own row length) from a light table file: unsigned
// 16-bit a and b, then a x b light values. At most the stamp's size and never more than the
// file holds is read; what is not covered stays as it was (0, fully lit, for a new stamp).
LightTableFit ParseLightTable(std::span<const uint8_t> bytes, TOrvImage& stamp);

// The light table file of a stamp: a = its width, b = its height, then its values.
std::vector<uint8_t> WriteLightTable(const TOrvImage& stamp);

}  // namespace vh
