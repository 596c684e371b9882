#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/load_status.h"
#include "gfx/orv2_image.h"

namespace vh {

class Dialogs;
class FileSource;

// One kind of map object (tree, house, wall): its picture and its footprint of map cells.
struct TObjectData {
  std::array<char, 16> Name{};  // zero-padded
  int32_t MaskWidth = 0;
  int32_t MaskHeight = 0;
  int32_t ImageWidth = 0;
  int32_t ImageHeight = 0;
  int32_t ImageOffsetX = 0;
  int32_t ImageOffsetY = 0;
  std::unique_ptr<TOrv2Image> Image;
  std::vector<uint8_t> Mask;  // MaskWidth x MaskHeight, row-major, top row first

  // The name without its zero padding.
  std::string NameText() const;
  void SetName(std::string_view name);
  // True when mask row i (0 = top), column j is set; false outside the mask.
  bool Covers(int32_t i, int32_t j) const;
};

// An object kind with a blank image of the given size and a clear mask.
std::unique_ptr<TObjectData> NewObjectData(std::string_view name, int32_t mask_width,
                                           int32_t mask_height, int32_t image_width,
                                           int32_t image_height, int32_t offset_x,
                                           int32_t offset_y);

// The object library ("qdobj.obj" by default).
class TObjectDataList {
 public:
  int32_t Count() const { return static_cast<int32_t>(objects_.size()); }
  // Index of the first entry whose name equals name, letter case ignored, over at most 16
  // characters; -1 if none.
  int32_t IndexOfName(std::string_view name) const;
  TObjectData* GetObject(int32_t index) {
    return index < 0 || index >= Count() ? nullptr : objects_[static_cast<size_t>(index)].get();
  }
  const TObjectData* GetObject(int32_t index) const {
    return index < 0 || index >= Count() ? nullptr : objects_[static_cast<size_t>(index)].get();
  }
  void Clear() {
    objects_.clear();
    ++generation_;
  }
  int32_t Add(std::unique_ptr<TObjectData> object);
  // Changes whenever entries are freed or added: whoever keeps a pointer into the library
  // looks its entry up again when this differs from the value it saw.
  uint32_t Generation() const { return generation_; }

  // Replaces the entries with an ".obj" file's; failures as for the tile library, with
  // "Not a valid Object Library File".
  LoadStatus LoadFromBytes(std::span<const uint8_t> bytes);
  // A missing file is ignored silently; other failures are shown in a message box.
  LoadStatus LoadFromFile(const FileSource& files, const std::string& file_name, Dialogs* dialogs);

 private:
  std::vector<std::unique_ptr<TObjectData>> objects_;
  uint32_t generation_ = 0;
};

// True when name equals the 16-byte zero-padded stored name, letter case ignored, comparing at
// most 16 characters.
bool ObjectNameEquals(std::string_view name, const std::array<char, 16>& stored);

inline constexpr const char* kBadObjectLibraryText = "Not a valid Object Library File";
inline constexpr const char* kObjectLibraryMagic = "ATZOBJ1";  // and a zero byte
inline constexpr const char* kDefaultObjectLibrary = "qdobj.obj";

// The ".obj" file of a library: each image's first ImageWidth pixels of each row.
std::vector<uint8_t> WriteObjectLibrary(const TObjectDataList& library);

}  // namespace vh
