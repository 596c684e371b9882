#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

namespace vh::testing {

// The path of a file a test writes and may leave behind: under the build tree (VH_BINARY_DIR,
// which CTest sets), else under the system's temporary folder; never in the current folder.
inline std::string WorkFile(const std::string& name) {
  const char* dir = std::getenv("VH_BINARY_DIR");
  const std::filesystem::path root = dir != nullptr && *dir != '\0'
                                         ? std::filesystem::path(dir)
                                         : std::filesystem::temp_directory_path();
  return (root / name).string();
}

}  // namespace vh::testing
