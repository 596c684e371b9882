#include "app/screenshot.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "app/game_fixture.h"
#include "platform/display.h"
#include "ui/panels/frm_bottom.h"

namespace vh::testing {
namespace {

// The picture in a PNG file as 5-5-5 pixels (each channel's top five bits); empty when the
// file is not a 640 x 480 PNG.
std::vector<uint16_t> ReadPng555(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  if (image.width != kScreenWidth || image.height != kScreenHeight) return {};
  std::vector<uint16_t> pixels(rgb.size() / 3);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<uint16_t>((rgb[3 * i] >> 3) << 10 | (rgb[3 * i + 1] >> 3) << 5 |
                                      rgb[3 * i + 2] >> 3);
  return pixels;
}

TEST(ScreenshotTest, NamedByTheTimeAndNeverOverwritten) {
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 18;
  when.tm_hour = 9;
  when.tm_min = 5;
  when.tm_sec = 7;
  EXPECT_EQ(ScreenshotName(when), "varnholt-2026-12-18-090507.png");

  TempFolder temp;
  std::vector<uint16_t> frame(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0x7C00);
  std::string error;
  const std::string first = SaveScreenshot(frame.data(), temp.Sub("shots/varnholt"), 0, error);
  const std::string second = SaveScreenshot(frame.data(), temp.Sub("shots/varnholt"), 0, error);
  ASSERT_FALSE(first.empty()) << error;
  EXPECT_EQ(second, first.substr(0, first.size() - 4) + "-2.png");
  EXPECT_EQ(ReadPng555(second), frame);

  temp.Write("blocked", "a file");
  EXPECT_EQ(SaveScreenshot(frame.data(), temp.Sub("blocked/varnholt"), 0, error), "");
  EXPECT_FALSE(error.empty());
}

class DesktopKeysTest : public GameTest {};

TEST_F(DesktopKeysTest, PrintScreenAndAltSWriteTheScreenAsShown) {
  options.screenshot_folder = temp.Sub("pictures/varnholt");
  Make();
  Connect();
  Steps(3);
  const std::vector<uint16_t> shown = platform.fake_display.frame();
  ASSERT_EQ(shown.size(), static_cast<size_t>(kScreenWidth) * kScreenHeight);
  Key(KeyCode::kPrintScreen);
  Steps(2);
  Key(KeyCode::kS, kAlt);
  Steps(2);
  Key(KeyCode::kS);  // without Alt it is a game key, not a screenshot
  Steps(2);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(options.screenshot_folder))
    files.push_back(entry.path().string());
  ASSERT_EQ(files.size(), 2u);
  for (const std::string& file : files) EXPECT_EQ(ReadPng555(file), shown) << file;
  // A chat line says where each went.
  const ListBox& chat = game->bottom().LBChat;
  ASSERT_GE(chat.count(), 2);
  const std::string last = chat.ItemText(chat.count() - 1);
  EXPECT_EQ(last.rfind("Screenshot saved: " + options.screenshot_folder + "/varnholt-", 0), 0u)
      << last;
}

TEST_F(DesktopKeysTest, AltEnterIsReportedForTheSettingsEachTime) {
  std::vector<bool> told;
  options.client.full_screen_changed = [&](bool full) { told.push_back(full); };
  Make();
  Connect();
  const bool start = platform.fake_display.FullScreen();
  Key(KeyCode::kEnter, kAlt);
  Steps(2);
  Key(KeyCode::kEnter, kAlt);
  Steps(2);
  EXPECT_EQ(told, (std::vector<bool>{!start, start}));
}

}  // namespace
}  // namespace vh::testing
