#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "ports/overlay_menu.h"
#include "ports/scene_composer.h"

namespace vh {

class Display;
class TBackScreen;
class TMenuClass;

// The scene composer as the client core drives it. Present copies the view into the top of
// the 640 x 480 screen (the panels own the rest) and hands the whole screen to the display.
class BackScreenComposer : public SceneComposer {
 public:
  // screen must hold 640 x 480 pixels and outlive the adapter.
  BackScreenComposer(TBackScreen& scene, Display& display, std::span<uint16_t> screen)
      : scene_(scene), display_(display), screen_(screen) {}

  void StopScrollText() override;
  void StartScrollText(const std::string& file_name) override;
  bool ScrollRunning() const override;
  void SetDarkness(int level) override;
  void BeginFrame() override;
  void FinishFrame() override;
  void Present() override;
  void ClearBackground() override;

 private:
  TBackScreen& scene_;
  Display& display_;
  std::span<uint16_t> screen_;
};

// The overlay menu as the dispatcher, the main tick and the player's input see it.
class MenuClassOverlay : public OverlayMenu {
 public:
  explicit MenuClassOverlay(TMenuClass& menu) : menu_(menu) {}
  void Hide() override;
  // The message's meaningful bytes (Len, kept within the buffer) go to TMenuClass::Show.
  void ProcessMessage(const TComData& message) override;
  bool Shown() const override;

  // The pointer tests, in the menu's panel coordinates.
  int32_t OriginX() const override;
  int32_t OriginY() const override;
  bool Hover(int32_t x, int32_t y) override;
  int32_t HitIcon(int32_t x, int32_t y) const override;
  bool Contains(int32_t x, int32_t y) const override;
  int32_t MenuId() const override;
  int32_t Selected() const override;
  std::string Title() const override;

 private:
  TMenuClass& menu_;
};

}  // namespace vh
