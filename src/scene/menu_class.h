#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/orv2_image.h"
#include "ports/overlay_menu.h"
#include "protocol/inbound_messages.h"

namespace vh {

class Clock;
class THangul;
class TOrv2ImageLib;

inline constexpr int32_t kMenuMaxIcons = static_cast<int32_t>(MenuMessage::kMaxIcons);
inline constexpr int32_t kMenuPanelWidth = 200;
inline constexpr int32_t kMenuPanelHeight = 250;
inline constexpr int32_t kMenuCellSize = 40;

// The server's picture menu over the game view (opened by message 62): a title, up to 16 item
// pictures in a grid of four columns and the description line of the picture under the
// pointer. It closes itself when its time is over. Pointer positions are panel coordinates
// (view coordinates minus PanelX, PanelY).
class TMenuClass : public OverlayMenu {
 public:
  TMenuClass(Clock& clock, THangul& hangul);

  // The item pictures ("Item.Atz"); a picture number beyond it shows picture 0, an empty or
  // absent library none.
  void SetItemLibrary(const TOrv2ImageLib* items) { items_ = items; }

  // Opens the menu from a message 62. A picture count above 16 is taken as 16.
  void Show(const MenuMessage& message) override;
  void Hide() override { shown_ = false; }
  // Redraws Panel, or closes the menu once the clock is past its time.
  void Render();
  // Moves the selection to the grid position under the point; true when it changed.
  bool Hover(int32_t x, int32_t y) override;
  // The picture index under the point, or -1.
  int32_t HitIcon(int32_t x, int32_t y) const override;
  bool Contains(int32_t x, int32_t y) const override;

  bool Shown() const override { return shown_; }
  int32_t PanelX() const override { return 150; }
  int32_t PanelY() const override { return 25; }
  const TOrv2Image& Panel() const { return panel_; }
  int32_t MenuId() const override { return menu_id_; }
  int32_t Selected() const override { return selected_; }
  int32_t IconCount() const { return icon_count_; }
  uint16_t TitleColor() const { return title_color_; }
  uint16_t TextColor() const { return text_color_; }
  uint32_t Duration() const { return duration_; }
  uint32_t StartTime() const { return start_time_; }
  const std::array<uint16_t, kMenuMaxIcons>& Icons() const { return icons_; }
  std::string Title() const override { return title_; }
  const std::string& Description() const { return description_; }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  // Grid position under a point of the hot area, or -1 outside it.
  static int32_t GridPosition(int32_t x, int32_t y);
  const TOrv2Image* ItemPicture(uint16_t number) const;
  void DrawDescription();
  void DrawIcons();

  Clock& clock_;
  THangul& hangul_;
  const TOrv2ImageLib* items_ = nullptr;

  std::vector<std::string> lines_;
  uint16_t title_color_ = 0;
  uint16_t text_color_ = 0;
  bool shown_ = false;
  int32_t selected_ = 0;
  int32_t menu_id_ = 0;
  int32_t icon_count_ = 0;
  uint32_t start_time_ = 0;
  uint32_t duration_ = 0;
  std::array<uint16_t, kMenuMaxIcons> icons_{};
  std::string title_;
  std::string description_;
  TOrv2Image icon_cell_{kMenuCellSize, kMenuCellSize};
  TOrv2Image panel_{kMenuPanelWidth, kMenuPanelHeight};
};

// The description split at commas: every piece up to the next comma is a line; a trailing
// comma adds no empty line, a leading one gives an empty first line.
std::vector<std::string> SplitMenuLines(std::string_view description);

}  // namespace vh
