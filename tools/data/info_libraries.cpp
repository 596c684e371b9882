// The inspector's views of the image, tile and object libraries and of maps, and the walk grid.
#include <ostream>
#include <tuple>

#include "cp949_text.h"
#include "data/ascii_case.h"
#include "data/map.h"
#include "data/map_file.h"
#include "data/memory_file_source.h"
#include "data/object_data_list.h"
#include "data/orv2_image_lib.h"
#include "data/tile_data_list.h"
#include "data_commands.h"
#include "sha1.h"
#include "tool_output.h"

namespace vh::tool {

namespace {

// Returns the exit status along with printing the reader's message, so each view can leave with a
// single return statement.
int Refused(const LoadStatus& status, std::ostream& err) {
  err << status.message << "\n";
  return 1;
}

// SHA-1 of Width x Height pixels as little-endian 16-bit words, in memory order.
std::string PixelSha1(const TOrv2Image& image) {
  Sha1 sha;
  // Both sides are widened before the multiplication, so the product is not computed in 32-bit
  // integers, where a large image could overflow.
  const size_t n = static_cast<size_t>(image.Width()) * static_cast<size_t>(image.Height());
  const uint16_t* bits = image.Bits();
  uint8_t buffer[512];
  size_t used = 0;
  for (size_t i = 0; i < n; ++i) {
    // The low byte goes first whatever the host's byte order, so the hash is the same on each
    // machine: pixel 0x1234 is hashed as 34 12.
    buffer[used++] = static_cast<uint8_t>(bits[i] & 0xFF);
    buffer[used++] = static_cast<uint8_t>(bits[i] >> 8);
    // Each pixel adds two bytes and the buffer size is even, so it is exactly full after 256
    // pixels and the second write above cannot run past its end.
    if (used == sizeof buffer) {
      sha.Update(buffer);
      used = 0;
    }
  }
  // Hashes what is left over. An image of 600 pixels has 1200 bytes: two full buffers of 512 and
  // then 176 here. The rest is empty when the pixel count is a multiple of 256.
  sha.Update({buffer, used});
  return sha.FinishHex();
}

// The mask rows as text: '#' set, '.' clear.
std::vector<std::string> MaskRows(const TObjectData& object) {
  std::vector<std::string> rows;
  for (int32_t i = 0; i < object.MaskHeight; ++i) {
    std::string row;
    // Covers takes the row first and the column second, the reverse of the x, y order used for map
    // cells.
    for (int32_t j = 0; j < object.MaskWidth; ++j) row += object.Covers(i, j) ? '#' : '.';
    rows.push_back(std::move(row));
  }
  return rows;
}

// Lays the flat attribute list out as the tiles lie in the set, one text line per row with spaces
// between the numbers.
std::vector<std::string> AttributeRows(const TTileSet& set) {
  std::vector<std::string> rows;
  for (int32_t r = 0; r < set.Rows; ++r) {
    std::string row;
    for (int32_t c = 0; c < set.Columns; ++c) {
      if (c) row += ' ';
      // The list is stored row by row: with 4 columns, row 1 and column 2 give index 6.
      row += std::to_string(set.Attribute(r * set.Columns + c));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

int InfoImages(std::span<const uint8_t> bytes, bool json, std::ostream& out, std::ostream& err) {
  TOrv2ImageLib library;
  const LoadStatus status = library.LoadFromBytes(bytes);
  // The reader has to accept the file before anything is printed, so a refused file leaves out
  // empty. The other views keep the same order.
  if (!status.ok()) return Refused(status, err);
  // Tests for ATZ0 alone; whatever else the reader accepted is labelled ATZ1.
  const char* format = MagicMatches(bytes, "ATZ0") ? "ATZ0" : "ATZ1";
  if (json) {
    out << "{\"kind\": \"atz\", \"format\": \"" << format << "\", \"count\": " << library.Count()
        << ", \"images\": [";
    for (int32_t i = 0; i < library.Count(); ++i) {
      const TOrv2Image& image = *library.GetImage(i);
      // The separator goes before each entry but the first, so the array has no trailing comma and
      // an empty library gives [].
      out << (i ? ", " : "") << "{\"width\": " << image.Width()
          << ", \"height\": " << image.Height() << ", \"offset_x\": " << image.OffsetX
          << ", \"offset_y\": " << image.OffsetY << ", \"sha1\": \"" << PixelSha1(image) << "\"}";
    }
    out << "]}\n";
    return 0;
  }
  out << "kind: atz (image library)\n"
      << "format: " << format << "\n"
      << "count: " << library.Count() << "\n";
  for (int32_t i = 0; i < library.Count(); ++i) {
    const TOrv2Image& image = *library.GetImage(i);
    out << "  " << i << ": " << image.Width() << " x " << image.Height() << " offset "
        << image.OffsetX << "," << image.OffsetY << " sha1 " << PixelSha1(image) << "\n";
  }
  return 0;
}

// Both forms show the same sets, but JSON gives the attributes as one flat array, which a consumer
// has to split by "columns", while the text form prints them in rows.
int InfoTiles(std::span<const uint8_t> bytes, bool json, std::ostream& out, std::ostream& err) {
  TTileDataList library;
  const LoadStatus status = library.LoadFromBytes(bytes);
  if (!status.ok()) return Refused(status, err);
  if (json) {
    out << "{\"kind\": \"til\", \"count\": " << library.Count() << ", \"sets\": [";
    for (int32_t i = 0; i < library.Count(); ++i) {
      const TTileSet& set = *library.GetSet(i);
      out << (i ? ", " : "") << "{\"group\": " << set.GroupId << ", \"set\": " << set.SetNo
          << ", \"columns\": " << set.Columns << ", \"rows\": " << set.Rows
          << ", \"tile_width\": " << set.TileWidth << ", \"tile_height\": " << set.TileHeight
          << ", \"attributes\": [";
      for (size_t a = 0; a < set.Attributes.size(); ++a) {
        // The cast makes the stream print a number even when the element is a character-sized
        // type.
        out << (a ? ", " : "") << static_cast<int>(set.Attributes[a]);
      }
      out << "]}";
    }
    out << "]}\n";
    return 0;
  }
  out << "kind: til (tile library)\n"
      << "count: " << library.Count() << "\n";
  for (int32_t i = 0; i < library.Count(); ++i) {
    const TTileSet& set = *library.GetSet(i);
    out << "  set " << i << ": key " << set.GroupId << "/" << set.SetNo << ", " << set.Columns
        << " x " << set.Rows << " tiles of " << set.TileWidth << " x " << set.TileHeight
        << ", walk attributes (0 walkable):\n";
    for (const std::string& row : AttributeRows(set)) out << "    " << row << "\n";
  }
  return 0;
}

// Each object's mask is shown as rows of '#' and '.'; in JSON these are an array of strings, one
// per mask row.
int InfoObjects(std::span<const uint8_t> bytes, bool json, std::ostream& out, std::ostream& err) {
  TObjectDataList library;
  const LoadStatus status = library.LoadFromBytes(bytes);
  if (!status.ok()) return Refused(status, err);
  if (json) {
    out << "{\"kind\": \"obj\", \"count\": " << library.Count() << ", \"objects\": [";
    for (int32_t i = 0; i < library.Count(); ++i) {
      const TObjectData& object = *library.GetObject(i);
      out << (i ? ", " : "") << "{\"name\": " << JsonString(object.NameText())
          << ", \"mask_width\": " << object.MaskWidth << ", \"mask_height\": " << object.MaskHeight
          << ", \"image_width\": " << object.ImageWidth
          << ", \"image_height\": " << object.ImageHeight
          << ", \"offset_x\": " << object.ImageOffsetX << ", \"offset_y\": " << object.ImageOffsetY
          << ", \"mask\": " << JsonStrings(MaskRows(object)) << "}";
    }
    out << "]}\n";
    return 0;
  }
  out << "kind: obj (object library)\n"
      << "count: " << library.Count() << "\n";
  for (int32_t i = 0; i < library.Count(); ++i) {
    const TObjectData& object = *library.GetObject(i);
    // Names are stored in code page 949 and converted for the terminal; a byte that is not valid
    // there appears as \xNN.
    out << "  object " << i << ": \"" << Cp949ToUtf8(object.NameText()) << "\" image "
        << object.ImageWidth << " x " << object.ImageHeight << " offset " << object.ImageOffsetX
        << "," << object.ImageOffsetY << ", mask " << object.MaskWidth << " x " << object.MaskHeight
        << ":\n";
    for (const std::string& row : MaskRows(object)) out << "    " << row << "\n";
  }
  return 0;
}

// Parses the map file alone, without tile or object libraries. Placements are therefore listed by
// name and position and not checked against an object library; MapCommand is the one that combines
// the files.
int InfoMap(std::span<const uint8_t> bytes, bool json, std::ostream& out, std::ostream& err) {
  TMapFile map;
  const LoadStatus status = ParseMapFile(bytes, map);
  if (!status.ok()) return Refused(status, err);
  if (json) {
    out << "{\"kind\": \"map\", \"width\": " << map.Width << ", \"height\": " << map.Height
        << ", \"cells\": " << map.Cells.size() << ", \"placements\": [";
    for (size_t i = 0; i < map.Placements.size(); ++i) {
      const TMapObjectPlacement& p = map.Placements[i];
      out << (i ? ", " : "") << "{\"x\": " << p.X << ", \"y\": " << p.Y
          << ", \"name\": " << JsonString(p.NameText()) << "}";
    }
    out << "]}\n";
    return 0;
  }
  out << "kind: map\n"
      << "size: " << map.Width << " x " << map.Height << "\n"
      << "placements: " << map.Placements.size() << "\n";
  for (const TMapObjectPlacement& p : map.Placements) {
    out << "  \"" << Cp949ToUtf8(p.NameText()) << "\" at " << p.X << "," << p.Y << "\n";
  }
  return 0;
}

int MapCommand(const std::string& map_path, const std::string& tiles_path,
               const std::string& objects_path, std::ostream& out, std::ostream& err) {
  std::string map_error, tile_error, object_error;
  const auto map_bytes = ReadHostFile(map_path, &map_error);
  const auto tile_bytes = ReadHostFile(tiles_path, &tile_error);
  const auto object_bytes = ReadHostFile(objects_path, &object_error);
  for (const auto& [bytes, path, error] :
       {std::tuple{&map_bytes, &map_path, &map_error},
        std::tuple{&tile_bytes, &tiles_path, &tile_error},
        std::tuple{&object_bytes, &objects_path, &object_error}}) {
    if (!*bytes) {
      err << *path << ": " << *error << "\n";
      return 1;
    }
  }
  TTileDataList tiles;
  if (LoadStatus s = tiles.LoadFromBytes(*tile_bytes); !s.ok()) return Refused(s, err);
  TObjectDataList objects;
  if (LoadStatus s = objects.LoadFromBytes(*object_bytes); !s.ok()) return Refused(s, err);
  MemoryFileSource no_files;
  TMap map(tiles, objects, no_files, nullptr);
  if (LoadStatus s = map.LoadSlot(map.ActiveSlot(), *map_bytes); !s.ok()) return Refused(s, err);

  const TMapSlot& slot = map.Current();
  for (int32_t y = 0; y < slot.MapHeight; ++y) {
    std::string row;
    for (int32_t x = 0; x < slot.MapWidth; ++x) {
      const TCellFlags cell = DecodeCell(slot.WalkCells, x, y);
      row += !cell.NoObject ? 'o' : (!cell.Walkable ? '#' : '.');
    }
    out << row << "\n";
  }
  return 0;
}

}  // namespace vh::tool
