#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/data_folder.h"

namespace vh {

// Where the data loaders get whole files from. The client reads the data folder; tests and
// tools hand in buffers.
class FileSource {
 public:
  virtual ~FileSource() = default;
  // The whole file, or nullopt when it does not exist (or cannot be read).
  virtual std::optional<std::vector<uint8_t>> ReadWhole(std::string_view name) const = 0;
};

// Reads from the data folder. Names from the server (maps, libraries it names) use
// Origin::kServer so that they stay confined to the folder.
class DataFolderSource : public FileSource {
 public:
  DataFolderSource(const DataFolder& folder, DataFolder::Origin origin)
      : folder_(folder), origin_(origin) {}
  std::optional<std::vector<uint8_t>> ReadWhole(std::string_view name) const override;

 private:
  const DataFolder& folder_;
  DataFolder::Origin origin_;
};

}  // namespace vh
