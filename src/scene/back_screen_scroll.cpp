// The scroll page: a text file scrolling upwards over the view, one pixel a frame.
#include <optional>

#include "data/file_source.h"
#include "data/load_report.h"
#include "gfx/pixel_format.h"
#include "scene/back_screen.h"
#include "text/hangul.h"

namespace vh {
namespace {

constexpr int32_t kPanelWidth = 590;
constexpr int32_t kPanelHeight = 310;
constexpr int32_t kLineHeight = 16;

}  // namespace

std::vector<std::string> SplitTextLines(std::span<const uint8_t> bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Stepping past an LF that is the last byte ends the loop, so "a\r\nb\n" gives "a" and "b"; an
  // empty line in the middle is kept.
  while (start < bytes.size()) {
    size_t end = start;
    while (end < bytes.size() && bytes[end] != '\n') ++end;
    size_t stop = end;
    if (stop > start && bytes[stop - 1] == '\r') --stop;
    lines.emplace_back(reinterpret_cast<const char*>(bytes.data() + start), stop - start);
    start = end + 1;
  }
  return lines;
}

std::string_view ScrollLineShown(std::string_view line) {
  const size_t first = line.find('&');
  if (first == std::string_view::npos) return line;
  const size_t second = line.find('&', first + 1);
  if (second == std::string_view::npos) return {};
  // Later "&" signs are plain text: "a&b&c&d" shows "c&d".
  return line.substr(second + 1);
}

bool TBackScreen::StartScrollText(std::string_view file_name) {
  if (scroll_files_ == nullptr) return false;
  std::optional<std::vector<uint8_t>> bytes = scroll_files_->ReadWhole(file_name);
  if (!bytes || !CheckNotEmpty(dialogs_, file_name, *bytes).ok()) return false;
  // State changes only from here on, after both checks, so a page already running survives a file
  // that cannot be used.
  scroll_panel_ = std::make_unique<TOrv2Image>(kPanelWidth, kPanelHeight);
  scroll_active_ = true;
  scroll_lines_ = SplitTextLines(*bytes);
  scroll_counter_ = 0;
  return true;
}

void TBackScreen::StopScrollText() {
  scroll_panel_.reset();
  scroll_active_ = false;
}

// Needs the panel StartScrollText creates, so it may run only while scrolling is active.
bool TBackScreen::ComposeScrollPanel() {
  TOrv2Image& panel = *scroll_panel_;
  panel.Clear(kPanelKey);
  const int32_t c = scroll_counter_++;
  const int32_t first = c / kLineHeight;
  const int32_t shift = c % kLineHeight;
  const auto count = static_cast<int64_t>(scroll_lines_.size());
  hangul_.SetColor(RGB555(20, 20, 20));
  for (int32_t i = -20; i <= 17; ++i) {
    const int64_t n = static_cast<int64_t>(first) + i;
    if (n >= count) break;
    if (n < 0) continue;
    hangul_.TextOut(panel, 16, kLineHeight * i - shift + 20,
                    ScrollLineShown(scroll_lines_[static_cast<size_t>(n)]));
  }
  hangul_.SetColor(RGB555(31, 31, 31));
  // Painted after the text, these strips hide lines that are only partly inside the space between
  // y = 20 and y = 289.
  panel.FillRect(0, 0, panel.Width(), 20, kPanelKey);
  panel.FillRect(0, 289, panel.Width(), 310, kPanelKey);
  // The counter has already moved on: three lines stop at counter 64, when the last stands at y =
  // -11, under the top strip. StopScrollText frees the panel, so the reference must not be used
  // after it.
  if (count < scroll_counter_ / kLineHeight) {
    StopScrollText();
    return false;
  }
  return true;
}

}  // namespace vh
