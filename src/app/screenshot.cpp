/*
 * Saves a frame as a PNG in three steps: make the folder, find a name not yet taken, convert and
 * write the pixels. A failure in the first or last step returns an empty path.
 */
#include "app/screenshot.h"

#include <sys/stat.h>

#include <span>

#include "data/png_file.h"
#include "platform/display.h"
#include "platform/user_folders.h"

namespace vh {

std::string ScreenshotName(const std::tm& when) {
  char name[64];
  std::strftime(name, sizeof name, "varnholt-%Y-%m-%d-%H%M%S.png", &when);
  return name;
}

std::string SaveScreenshot(const uint16_t* frame, const std::string& folder, std::time_t when,
                           std::string& error) {
  if (!MakeFolders(folder, error)) return {};
  std::tm local{};
  localtime_r(&when, &local);
  const std::string name = ScreenshotName(local);
  const std::string stem = folder + "/" + name.substr(0, name.size() - 4);
  std::string path = stem + ".png";
  struct stat info {};
  // The loop stops at the first path for which stat fails: with the plain name and "-2" taken, the
  // result ends in "-3.png".
  for (int n = 2; stat(path.c_str(), &info) == 0; ++n)
    path = stem + "-" + std::to_string(n) + ".png";
  const std::span<const uint16_t> pixels(frame, static_cast<size_t>(kScreenWidth) * kScreenHeight);
  if (!WritePngFile(path, kScreenWidth, kScreenHeight, PngChannels::kRgb, Rgb555ToRgb(pixels),
                    error))
    return {};
  return path;
}

}  // namespace vh
