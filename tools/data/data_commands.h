#pragma once
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>

namespace vh::tool {

// The file kinds the inspector knows.
enum class FileKind { kUnknown, kAtz, kTiles, kObjects, kMap, kStringDb, kDescriptor, kDarkTable };

// Kind by magic first (letter case ignored), then by the file name.
FileKind DetectKind(std::span<const uint8_t> bytes, const std::string& path);

int InfoCommand(const std::string& path, bool json, std::ostream& out, std::ostream& err);
int MapCommand(const std::string& map, const std::string& tiles, const std::string& objects,
               std::ostream& out, std::ostream& err);
int SdbWriteCommand(const std::string& path, bool cp949, std::istream& in, std::ostream& err);

// One reader each: print what it read, or its error text on err and return 1.
int InfoImages(std::span<const uint8_t> bytes, bool json, std::ostream& out, std::ostream& err);
int InfoTiles(std::span<const uint8_t> bytes, bool json, std::ostream& out, std::ostream& err);
int InfoObjects(std::span<const uint8_t> bytes, bool json, std::ostream& out, std::ostream& err);
int InfoMap(std::span<const uint8_t> bytes, bool json, std::ostream& out, std::ostream& err);
int InfoStringDb(std::span<const uint8_t> bytes, const std::string& name, FileKind kind, bool json,
                 std::ostream& out, std::ostream& err);
int InfoDarkTable(std::span<const uint8_t> bytes, bool json, std::ostream& out);

}  // namespace vh::tool
