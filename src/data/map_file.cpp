/*
 * Converts between the bytes of a map file and a TMapFile. ParseMapFile checks the fixed header
 * before it reads cells and then placements, and WriteMapFile emits the same fields in the same
 * order, so a change to the layout has to be made in both.
 */
#include "data/map_file.h"

#include <algorithm>
#include <cstring>

#include "data/ascii_case.h"
#include "data/byte_reader.h"
#include "data/byte_writer.h"

namespace vh {

std::string TMapObjectPlacement::NameText() const {
  // A name that fills all 16 bytes has no terminating zero, so the array size bounds the scan too.
  size_t n = 0;
  while (n < Name.size() && Name[n] != 0) ++n;
  return std::string(Name.data(), n);
}

void TMapObjectPlacement::SetName(std::string_view name) {
  // Clearing first removes the tail of a longer earlier name, which operator== would otherwise
  // compare. Names over 16 characters are cut.
  Name.fill(0);
  std::memcpy(Name.data(), name.data(), std::min(name.size(), Name.size()));
}

LoadStatus ParseMapFile(std::span<const uint8_t> bytes, TMapFile& out) {
  out = TMapFile{};
  ByteReader in(bytes);
  if (!in.Has(kMapHeaderSize)) return LoadStatus::Truncated();
  if (!MagicMatches(bytes, kMapMagic) || bytes[7] != 0) return LoadStatus::BadFormat(kBadMapText);
  in.Skip(8);
  in.Bytes(out.Unused1.data(), out.Unused1.size());
  const int32_t width = in.I32();
  const int32_t height = in.I32();
  in.Bytes(out.Unused2.data(), out.Unused2.size());
  const int32_t count = in.I32();
  if (width < 0 || height < 0 || width > kMaxMapSide || height > kMaxMapSide || count < 0)
    return LoadStatus::BadFormat(kBadMapText);
  out.Width = width;
  out.Height = height;
  // Set only once every header check has passed, so it also stays false after a wrong magic or a
  // bad size; LoadSlot relies on this to leave its slot alone.
  out.HeaderComplete = true;

  const size_t cells = static_cast<size_t>(width) * height;
  // Reserves no more than the remaining bytes can fill: a header claiming 256 x 256 cells with 400
  // bytes left reserves 100.
  out.Cells.reserve(std::min(cells, in.Remaining() / 4));
  for (size_t i = 0; i < cells; ++i) {
    if (!in.Has(4)) return LoadStatus::Truncated();
    TMapCellRecord cell;
    cell.Group = in.I16();
    cell.SetNo = in.U8();
    cell.Tile = in.U8();
    out.Cells.push_back(cell);
  }
  // The count has no upper limit of its own, so the bytes left cap the reservation here as well.
  out.Placements.reserve(std::min<size_t>(static_cast<size_t>(count), in.Remaining() / 32));
  for (int32_t i = 0; i < count; ++i) {
    if (!in.Has(32)) return LoadStatus::Truncated();
    TMapObjectPlacement placement;
    placement.X = in.I32();
    placement.Y = in.I32();
    in.Bytes(placement.Unused.data(), placement.Unused.size());
    in.Bytes(placement.Name.data(), placement.Name.size());
    out.Placements.push_back(placement);
  }
  return LoadStatus::Ok();
}

std::vector<uint8_t> WriteMapFile(const TMapFile& map) {
  ByteWriter out;
  out.Field(kMapMagic, 8);
  out.Bytes(map.Unused1);
  out.I32(map.Width);
  out.I32(map.Height);
  out.Bytes(map.Unused2);
  out.I32(static_cast<int32_t>(map.Placements.size()));
  // Negative sides count as 0. The header's size decides how many cells are written: surplus
  // entries in Cells are dropped and absent ones padded, which keeps the placements where the
  // parser expects them.
  const size_t cells = static_cast<size_t>(std::max(map.Width, 0)) * std::max(map.Height, 0);
  for (size_t i = 0; i < cells; ++i) {
    TMapCellRecord cell = i < map.Cells.size() ? map.Cells[i] : TMapCellRecord{};
    out.I16(cell.Group);
    out.U8(cell.SetNo);
    out.U8(cell.Tile);
  }
  for (const TMapObjectPlacement& p : map.Placements) {
    out.I32(p.X);
    out.I32(p.Y);
    out.Bytes(p.Unused);
    for (char c : p.Name) out.U8(static_cast<uint8_t>(c));
  }
  return out.Take();
}

}  // namespace vh
