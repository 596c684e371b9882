#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/orv2_image_lib.h"
#include "gfx/orv2_image.h"
#include "gfx/orv_image.h"
#include "ports/world_canvas.h"
#include "scene/light_batch.h"
#include "scene/scene_keys.h"

namespace vh {

class DarkTables;
class Dialogs;
class FileSource;
class THangul;
class TMenuClass;

inline constexpr const char* kBubbleLibraryFile = "bubble.atz";
inline constexpr const char* kFrameLibraryFile = "ect.atz";
inline constexpr int kLightStampCount = 3;

// The scene composer: composes the 640 x 360 game view in a 16-bit back buffer. Callers draw
// in world pixels (a world point is shown at world - view centre + (320, 180)); light-emitting
// drawings stamp light into a darkness map that FinishFrame applies through the darkening
// tables; on top go the scroll page, the overlay menu and the frame decorations. Per frame
// (BeginFrame .. FinishFrame .. Present) nothing is allocated. The world objects and the map
// draw through its WorldCanvas operations; the client core drives it as a SceneComposer
// (BackScreenComposer, which also hands the frame to the display).
class TBackScreen : public WorldCanvas {
 public:
  TBackScreen(THangul& hangul, const DarkTables& tables);

  // Loads "bubble.atz", "ect.atz" and the light stamps "Grid1.Tbl".."Grid3.Tbl". Scroll texts
  // are read from scroll_files (names from the server: give a source confined to the data
  // folder), or from files when it is null.
  void Create(const FileSource& files, Dialogs& dialogs, const FileSource* scroll_files = nullptr);
  // The overlay menu laid over every frame while it is shown (may be null).
  void SetMenu(TMenuClass* menu) { menu_ = menu; }

  void SetViewCenter(int32_t x, int32_t y) override {
    view_center_x_ = x;
    view_center_y_ = y;
  }
  int32_t ViewCenterX() const override { return view_center_x_; }
  int32_t ViewCenterY() const override { return view_center_y_; }
  // 0 = no darkness; 1..14 darken by steps, other values use each pixel's light value as is.
  void SetDarkness(int32_t level) { darkness_level_ = level; }
  int32_t DarknessLevel() const { return darkness_level_; }

  void BeginFrame();
  // Draws image at world (x, y) placed by its offsets and stamps light class 1..3 there.
  void DrawSprite(int32_t x, int32_t y, const TOrv2Image* image, bool transparent,
                  int32_t light_class) override;
  // As DrawSprite, with the brighten-only blend at the given level (0..100).
  void DrawBlended(int32_t x, int32_t y, const TOrv2Image* image, int32_t level,
                   int32_t light_class) override;
  // Key RGB555(1, 1, 1) pixels darken the view (table 3): shadows.
  void DrawShadowed(int32_t x, int32_t y, const TOrv2Image* image) override;
  // Key RGB555(21, 21, 21) pixels darken the view (table 2): speech bubbles.
  void DrawBubble(int32_t x, int32_t y, const TOrv2Image* image) override;
  // The text colour is the font's, shared with everything else that draws text with it.
  void SetTextColor(uint32_t color) override;
  // Text in the current text colour with its top-left at world (x, y).
  void DrawText(int32_t x, int32_t y, std::string_view text) override;
  // Turns image (which must hold at least 192 x 200 pixels) into a speech bubble holding text;
  // false for a null image or one too small for the bubble.
  bool ComposeBubble(TOrv2Image* image, std::string_view text) override;
  // Paints the bubble background and border over the whole image.
  void PaintBubbleFrame(TOrv2Image& image);

  // Scrolls the lines of a text file over the view; false (and nothing changes) when the file
  // does not exist. A new call while scrolling restarts with the new file.
  bool StartScrollText(std::string_view file_name);
  void StopScrollText();
  bool ScrollRunning() const { return scroll_active_; }

  // Darkness pass, scroll page, overlay menu, decorations.
  void FinishFrame();
  // Copies the back buffer as 5-5-5 pixels into a 640 x 480 screen with its top-left at
  // (x, y), clipped; nothing when the screen holds fewer than 640 x 480 pixels.
  void Present(std::span<uint16_t> screen, int32_t x = 0, int32_t y = 0) const;

  TOrv2Image& BackBuffer() { return back_buffer_; }
  const TOrv2Image& BackBuffer() const { return back_buffer_; }
  // The light values of the frame so far (the light stamps kept since are applied first).
  const TOrvImage& DarknessMap() {
    ApplyLights();
    return darkness_map_;
  }
  // Light stamps are kept during the frame and applied together when the darkness map is
  // first read (FinishFrame, DarknessMap, LightGrid, or this call).
  void ApplyLights() { lights_.Apply(); }
  // Stamp 1..3 (light class); null for any other number. The stamps kept so far are applied
  // first, as the stamp may be changed through the pointer.
  TOrvImage* LightGrid(int light_class);
  TOrv2ImageLib& BubbleImages() { return bubble_images_; }
  TOrv2ImageLib& FrameImages() { return frame_images_; }
  const TOrv2Image* ScrollPanel() const { return scroll_panel_.get(); }
  int32_t ScrollCounter() const { return scroll_counter_; }
  const std::vector<std::string>& ScrollLines() const { return scroll_lines_; }

 private:
  int32_t ViewX(int32_t x) const { return x + kViewWidth / 2 - view_center_x_; }
  int32_t ViewY(int32_t y) const { return y + kViewHeight / 2 - view_center_y_; }
  void StampLight(int32_t x, int32_t y, int32_t light_class);
  // Keyed copy of image onto the back buffer at (x, y), its key pixels shading the target
  // through darkening table k (with the table's field form).
  void DrawKeyedShade(const TOrv2Image* image, int32_t x, int32_t y, uint16_t key, int k);
  // Composes the scroll panel; false when the text has passed and scrolling stopped.
  bool ComposeScrollPanel();
  void DrawDecorations();

  THangul& hangul_;
  const DarkTables& tables_;
  TMenuClass* menu_ = nullptr;
  const FileSource* scroll_files_ = nullptr;
  Dialogs* dialogs_ = nullptr;  // for a scroll page file that cannot be used

  bool scroll_active_ = false;
  TOrvImage light_grid1_{160, 160, -80, -80};
  TOrvImage light_grid2_{240, 240, -120, -120};
  TOrvImage light_grid3_{640, 360, -320, -160};
  TOrvImage darkness_map_{kViewWidth, kViewHeight};
  LightBatch lights_{darkness_map_};
  int32_t darkness_level_ = 0;
  int32_t view_center_x_ = kViewWidth / 2;
  int32_t view_center_y_ = kViewHeight / 2;
  TOrv2Image back_buffer_{kViewWidth, kViewHeight};
  std::unique_ptr<TOrv2Image> scroll_panel_;
  std::vector<std::string> scroll_lines_;
  int32_t scroll_counter_ = 0;
  TOrv2ImageLib bubble_images_;
  TOrv2ImageLib frame_images_;
};

// The text lines of a file's bytes: split at LF, a CR before it dropped, no empty line after a
// final line end.
std::vector<std::string> SplitTextLines(std::span<const uint8_t> bytes);
// The part of a scroll line that is shown: all of it without "&"; after its second "&" when it
// has two or more; nothing when it has one.
std::string_view ScrollLineShown(std::string_view line);

}  // namespace vh
