#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/load_status.h"
#include "gfx/orv2_image.h"

namespace vh {

class Dialogs;
class FileSource;

// A numbered list of images, loaded in bulk from an image library file (".atz"). The library
// owns its images.
class TOrv2ImageLib {
 public:
  // Given to every image as it is loaded.
  uint16_t TransparentColor = 0;

  int32_t Count() const { return static_cast<int32_t>(images_.size()); }
  // The image at index, or null when index < 0 or index >= Count().
  TOrv2Image* GetImage(int32_t index) {
    return index < 0 || index >= Count() ? nullptr : images_[static_cast<size_t>(index)].get();
  }
  const TOrv2Image* GetImage(int32_t index) const {
    return index < 0 || index >= Count() ? nullptr : images_[static_cast<size_t>(index)].get();
  }
  void Clear() { images_.clear(); }
  // Appends, taking ownership; returns the new index (-1 for a null image).
  int32_t Add(std::unique_ptr<TOrv2Image> image);

  // Replaces the contents with the images of an ".atz" file held in bytes. A wrong magic or a
  // negative or absurd count or size leaves the library empty with "Not a valid Image Library
  // File"; a short file keeps the images read completely and gives the read error.
  LoadStatus LoadFromBytes(std::span<const uint8_t> bytes);
  // Loads a file. Missing: a message box "<name>이 없습니다." and the library is unchanged.
  // Other failures are shown in a message box; the program goes on with what was loaded.
  LoadStatus LoadFromFile(const FileSource& files, const std::string& file_name, Dialogs* dialogs);

 private:
  std::vector<std::unique_ptr<TOrv2Image>> images_;
};

inline constexpr const char* kBadImageLibraryText = "Not a valid Image Library File";

}  // namespace vh
