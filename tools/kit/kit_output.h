#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vh {
class TOrv2ImageLib;
class TOrv2Image;
}  // namespace vh

namespace vh::kit {

struct KitFile {
  std::string name;  // in the client's Windows form
  std::vector<uint8_t> bytes;
};

// Where the generators put their files. Names are given in the client's Windows form
// ("map\Town.map"); '\' becomes a folder separator. A write failure is remembered and the
// first one reported by Ok/Error. An empty assets root keeps the assets in memory only
// (Assets), as the build does when it stores them in the program.
class KitOutput {
 public:
  KitOutput(std::string data_root, std::string assets_root, bool sheets);

  void PutData(std::string_view name, std::span<const uint8_t> bytes);
  void PutAsset(std::string_view name, std::span<const uint8_t> bytes);
  // A picture of every image of a library (only when sheets were asked for).
  void Sheet(std::string_view name, const TOrv2ImageLib& library);
  void Sheet(std::string_view name, const std::vector<const TOrv2Image*>& images);

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  const std::vector<std::string>& Files() const { return files_; }
  // Every asset put, in order.
  const std::vector<KitFile>& Assets() const { return assets_; }

 private:
  void Put(const std::string& root, std::string_view name, std::span<const uint8_t> bytes,
           std::string_view label);

  std::string data_root_;
  std::string assets_root_;
  bool sheets_;
  std::string error_;
  std::vector<std::string> files_;
  std::vector<KitFile> assets_;
};

}  // namespace vh::kit
