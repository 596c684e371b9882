#include "scene/back_screen.h"

#include <optional>
#include <utility>

#include "data/dark_table_file.h"
#include "data/file_source.h"
#include "gfx/dark_tables.h"
#include "gfx/draw_to_surface.h"
#include "platform/display.h"
#include "platform/log.h"
#include "scene/light_table.h"
#include "scene/menu_class.h"
#include "text/hangul.h"

namespace vh {
namespace {

constexpr const char* kLightTableFiles[kLightStampCount] = {"Grid1.Tbl", "Grid2.Tbl", "Grid3.Tbl"};

}  // namespace

TBackScreen::TBackScreen(THangul& hangul, const DarkTables& tables)
    : hangul_(hangul), tables_(tables) {}

void TBackScreen::Create(const FileSource& files, Dialogs& dialogs,
                         const FileSource* scroll_files) {
  // Without a separate scroll source the main one serves. Only pointers to the source and the
  // dialogs are kept, so both must stay alive after Create.
  scroll_files_ = scroll_files != nullptr ? scroll_files : &files;
  dialogs_ = &dialogs;
  bubble_images_.LoadFromFile(files, kBubbleLibraryFile, &dialogs);
  frame_images_.LoadFromFile(files, kFrameLibraryFile, &dialogs);
  for (int k = 0; k < kLightStampCount; ++k) {
    std::optional<std::vector<uint8_t>> bytes = LoadWholeFile(files, dialogs, kLightTableFiles[k]);
    if (!bytes) continue;  // the stamp stays fully lit
    // LightGrid counts classes from 1, so "Grid1.Tbl" at k = 0 fills class 1; class 0 would give a
    // null pointer here.
    if (ParseLightTable(*bytes, *LightGrid(k + 1)) != LightTableFit::kExact)
      Log(LogLevel::kWarning, "%s: its size does not match the light stamp; read what fits",
          kLightTableFiles[k]);
  }
}

TOrvImage* TBackScreen::LightGrid(int light_class) {
  // Stamps queued so far are settled before the caller gets a grid it can change.
  ApplyLights();
  switch (light_class) {
    case 1:
      return &light_grid1_;
    case 2:
      return &light_grid2_;
    case 3:
      return &light_grid3_;
    default:
      return nullptr;
  }
}

void TBackScreen::BeginFrame() {
  back_buffer_.Clear(0);
  if (darkness_level_ != 0) {
    lights_.Discard();  // the map is overwritten anyway
    darkness_map_.Clear(7);
  } else {
    ApplyLights();  // kept while the level was not 0: the map keeps them
  }
}

void TBackScreen::StampLight(int32_t x, int32_t y, int32_t light_class) {
  // At level 0 FinishFrame does no darkening, so a stamp would have no effect on this frame.
  if (darkness_level_ == 0) return;
  // Chosen here and not through LightGrid, which would apply the queued lights at each stamp.
  const TOrvImage* grid = light_class == 1   ? &light_grid1_
                          : light_class == 2 ? &light_grid2_
                          : light_class == 3 ? &light_grid3_
                                             : nullptr;
  if (grid == nullptr) return;
  lights_.Add(grid, ViewX(x) + grid->OffsetX, ViewY(y) + grid->OffsetY);
}

void TBackScreen::DrawSprite(int32_t x, int32_t y, const TOrv2Image* image, bool transparent,
                             int32_t light_class) {
  if (image != nullptr)
    back_buffer_.Draw(image, ViewX(x) + image->OffsetX, ViewY(y) + image->OffsetY, transparent);
  // Lies outside the null check, so a call without an image still casts its light.
  StampLight(x, y, light_class);
}

void TBackScreen::DrawBlended(int32_t x, int32_t y, const TOrv2Image* image, int32_t level,
                              int32_t light_class) {
  if (image != nullptr)
    back_buffer_.DrawLighten(image, ViewX(x) + image->OffsetX, ViewY(y) + image->OffsetY, level);
  StampLight(x, y, light_class);
}

void TBackScreen::DrawShadowed(int32_t x, int32_t y, const TOrv2Image* image) {
  if (image == nullptr) return;
  DrawKeyedShade(image, ViewX(x) + image->OffsetX, ViewY(y) + image->OffsetY, kPanelKey, 3);
}

void TBackScreen::DrawBubble(int32_t x, int32_t y, const TOrv2Image* image) {
  if (image == nullptr) return;
  DrawKeyedShade(image, ViewX(x) + image->OffsetX, ViewY(y) + image->OffsetY, kBubbleKey, 2);
}

void TBackScreen::DrawKeyedShade(const TOrv2Image* image, int32_t x, int32_t y, uint16_t key,
                                 int k) {
  back_buffer_.DrawKeyed(image, x, y, key, tables_.Table(k), &tables_.Fields(k));
}

void TBackScreen::SetTextColor(uint32_t color) {
  hangul_.SetColor(color);
}

void TBackScreen::DrawText(int32_t x, int32_t y, std::string_view text) {
  // Text drawn here is darkened with the scene, as it is in the buffer before FinishFrame runs.
  hangul_.TextOut(back_buffer_, ViewX(x), ViewY(y), text);
}

void TBackScreen::FinishFrame() {
  ApplyLights();
  if (darkness_level_ != 0) {
    const size_t n = static_cast<size_t>(back_buffer_.Width()) * back_buffer_.Height();
    DarkenPixels({back_buffer_.Bits(), n}, {std::as_const(darkness_map_).Bits(), n},
                 darkness_level_, tables_);
  }
  if (scroll_active_ && ComposeScrollPanel())
    DrawKeyedShade(scroll_panel_.get(), 25, 25, kPanelKey, 3);
  if (menu_ != nullptr && menu_->Shown()) {
    menu_->Render();
    if (menu_->Shown())
      DrawKeyedShade(&menu_->Panel(), menu_->PanelX(), menu_->PanelY(), kPanelKey, 2);
  }
  DrawDecorations();
}

void TBackScreen::DrawDecorations() {
  back_buffer_.Draw(frame_images_.GetImage(13), 0, 0, false);
  back_buffer_.Draw(frame_images_.GetImage(12), 0, 0, false);
  back_buffer_.Draw(frame_images_.GetImage(12), 632, 0, false);
  back_buffer_.Draw(frame_images_.GetImage(14), 0, 0, true);
  // Set flush with the right edge of the view: the position needs the image's width, hence the
  // null check.
  if (const TOrv2Image* right = frame_images_.GetImage(15))
    back_buffer_.Draw(right, kViewWidth - right->Width(), 0, true);
}

void TBackScreen::Present(std::span<uint16_t> screen, int32_t x, int32_t y) const {
  // The surface below is described as a full screen whatever the span's size, so a smaller span is
  // left untouched.
  if (screen.size() < static_cast<size_t>(kScreenWidth) * kScreenHeight) return;
  DrawToWindow({screen.data(), kScreenWidth, kScreenHeight, kScreenWidth}, x, y, &back_buffer_);
}

}  // namespace vh
