#include "scene/light_table.h"

#include <algorithm>
#include <cstring>

#include "data/byte_reader.h"
#include "data/byte_writer.h"
#include "gfx/orv_image.h"

namespace vh {

LightTableFit ParseLightTable(std::span<const uint8_t> bytes, TOrvImage& stamp) {
  ByteReader reader(bytes);
  const uint64_t a = reader.U16();
  const uint64_t b = reader.U16();
  const uint64_t size = static_cast<uint64_t>(stamp.Width()) * stamp.Height();
  // For a 160 x 160 stamp, a file stating 240 x 240 has 25600 of its 57600 values taken and gives
  // kMismatch. If fewer than 25600 are present the result is kShort, which takes precedence over a
  // mismatch.
  const uint64_t wanted = std::min(a * b, size);
  const uint64_t present = std::min<uint64_t>(wanted, reader.Remaining());
  if (present > 0) std::memcpy(stamp.Bits(), bytes.data() + reader.Position(), present);
  if (present < wanted) return LightTableFit::kShort;
  return a * b == size ? LightTableFit::kExact : LightTableFit::kMismatch;
}

std::vector<uint8_t> WriteLightTable(const TOrvImage& stamp) {
  ByteWriter out;
  out.U16(static_cast<uint16_t>(stamp.Width()));
  out.U16(static_cast<uint16_t>(stamp.Height()));
  out.Bytes({stamp.Bits(), static_cast<size_t>(stamp.Width()) * stamp.Height()});
  return out.Take();
}

}  // namespace vh
