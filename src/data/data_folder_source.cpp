/*
 * Forwards each read to the data folder with the origin fixed at construction.
 */
#include "data/file_source.h"

namespace vh {

std::optional<std::vector<uint8_t>> DataFolderSource::ReadWhole(std::string_view name) const {
  return folder_.ReadWhole(name, origin_);
}

}  // namespace vh
