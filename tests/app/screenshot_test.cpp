#include "app/screenshot.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "app/game_fixture.h"
#include "platform/colour_widening.h"
#include "platform/display.h"
#include "ui/panels/frm_bottom.h"

namespace vh::testing {
namespace {

// The picture in a PNG file as 32-bit words 0xFFRRGGBB; empty when the file is not a
// 640 x 480 PNG.
std::vector<uint32_t> ReadPngWords(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  if (image.width != kScreenWidth || image.height != kScreenHeight) return {};
  std::vector<uint32_t> words(rgb.size() / 3);
  for (size_t i = 0; i < words.size(); ++i)
    words[i] =
        0xFF000000u | uint32_t{rgb[3 * i]} << 16 | uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
  return words;
}

// The 16-bit frame as the window shows it: the words the display hands to the screen.
std::vector<uint32_t> AsShown(const std::vector<uint16_t>& frame) {
  std::vector<uint32_t> words(frame.size());
  for (size_t i = 0; i < frame.size(); ++i) words[i] = Pixel555To8888(frame[i]);
  return words;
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
  EXPECT_EQ(ReadPngWords(second), AsShown(frame));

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
  // Pixel for pixel the colours of the window, not only the same 5-bit values.
  const std::vector<uint32_t> window = AsShown(shown);
  for (const std::string& file : files) EXPECT_TRUE(ReadPngWords(file) == window) << file;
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
