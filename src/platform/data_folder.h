#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vh {

// The game's data folder. Names arrive in Windows form ("map\Town.map", "Sprite\e005.Atz"):
// '\' and '/' both separate, letter case is ignored (the data files come from a
// case-insensitive file system). Names from outside (the server) are confined: absolute
// paths, drive letters and ".." components are refused.
//
// Resolution walks the name's components from the root, each looked up in the folder reached
// so far (the exact spelling first, else the first case-insensitive match in byte order), so a
// name cannot leave the root by its text. Empty and "." components are skipped, so trailing
// and doubled separators are harmless. Symbolic links inside the folder are the user's own
// arrangement and are followed. Names of the client's own origin are not checked, but are
// still resolved from the root.
class DataFolder {
 public:
  explicit DataFolder(std::string root);
  const std::string& root() const { return root_; }

  enum class Origin { kClient, kServer };

  // Host path of an existing file or folder, matched case-insensitively component by component.
  std::optional<std::string> Resolve(std::string_view name, Origin origin = Origin::kClient) const;
  // Host path where a file of that name is (or would be) created: existing components are
  // matched case-insensitively, the rest keep the name's spelling.
  std::optional<std::string> PathForWrite(std::string_view name,
                                          Origin origin = Origin::kClient) const;
  // True when the name is acceptable for the origin (server names: relative, no ".."). Also
  // refused: empty names (or only separators), any ':' (drive letters, "C:x", stream names)
  // and NUL bytes.
  static bool Confined(std::string_view name);

  bool Exists(std::string_view name, Origin origin = Origin::kClient) const;
  // Size in bytes, -1 when missing.
  int64_t FileSize(std::string_view name, Origin origin = Origin::kClient) const;
  // Whole file; nullopt when missing or unreadable.
  std::optional<std::vector<uint8_t>> ReadWhole(std::string_view name,
                                                Origin origin = Origin::kClient) const;
  // Text lines without their line ends (CR LF or LF); nullopt when missing.
  std::optional<std::vector<std::string>> ReadLines(std::string_view name,
                                                    Origin origin = Origin::kClient) const;
  // Writes the lines with CR LF ends, replacing the file; false on failure.
  bool WriteLines(std::string_view name, const std::vector<std::string>& lines) const;
  // File names (as stored, not lower-cased) in a folder whose extension matches ext
  // case-insensitively (ext given with its dot, e.g. ".atz"); empty when the folder is missing.
  std::vector<std::string> List(std::string_view folder, std::string_view ext) const;

 private:
  std::string root_;
};

// Text lines of a file's bytes, without their line ends (CR LF or LF); a last line without a
// line end still counts.
std::vector<std::string> SplitLines(std::span<const uint8_t> bytes);

}  // namespace vh
