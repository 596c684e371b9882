/*
 * Writes generated files below two roots and keeps a record of them. Data, assets and contact
 * sheets all reach the disk through Put, which holds the shared error state: after the first
 * failure it does nothing, so callers may go on without checking.
 */
#include "kit/kit_output.h"

#include <filesystem>
#include <fstream>

#include "data/orv2_image_lib.h"
#include "kit/png_sheet.h"

namespace vh::kit {

KitOutput::KitOutput(std::string data_root, std::string assets_root, bool sheets)
    : data_root_(std::move(data_root)), assets_root_(std::move(assets_root)), sheets_(sheets) {}

void KitOutput::PutData(std::string_view name, std::span<const uint8_t> bytes) {
  Put(data_root_, name, bytes, "");
}

void KitOutput::PutAsset(std::string_view name, std::span<const uint8_t> bytes) {
  // Recorded before any write, so the list in memory is complete even when the disk fails.
  assets_.push_back({std::string(name), std::vector<uint8_t>(bytes.begin(), bytes.end())});
  if (!assets_root_.empty()) Put(assets_root_, name, bytes, "assets:");
}

void KitOutput::Put(const std::string& root, std::string_view name, std::span<const uint8_t> bytes,
                    std::string_view label) {
  if (!error_.empty()) return;
  std::string relative(name);
  for (char& c : relative)
    if (c == '\\') c = '/';
  const std::filesystem::path path = std::filesystem::path(root) / relative;
  // The error code is not examined: if the folder could not be made, opening the file below fails
  // and reports the path.
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error_ = "cannot write " + path.string();
    return;
  }
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    error_ = "cannot write " + path.string();
    return;
  }
  // The label keeps an asset apart from a data file of the same name.
  files_.push_back(std::string(label) + relative);
}

void KitOutput::Sheet(std::string_view name, const TOrv2ImageLib& library) {
  if (!sheets_) return;
  std::vector<const TOrv2Image*> images;
  // These pointers are borrowed from the library, which must outlive the call.
  for (int32_t i = 0; i < library.Count(); ++i) images.push_back(library.GetImage(i));
  Sheet(name, images);
}

void KitOutput::Sheet(std::string_view name, const std::vector<const TOrv2Image*>& images) {
  if (!sheets_) return;
  const std::vector<uint8_t> png = ContactSheetPng(images);
  Put(data_root_, "sheets\\" + std::string(name) + ".png", png, "");
}

}  // namespace vh::kit
