#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "ports/scene_composer.h"

namespace vh {

class Display;
class TBackScreen;

// The scene composer as the client core drives it. TBackScreen composes the view; this binds it
// to the display and the screen it is shown on: Present copies the view into the top of the
// 640 x 480 screen (the panels own the rest) and hands the whole screen to the display. With
// view_in_place the display shows the scene's back buffer itself (it holds 5-5-5 pixels), so
// Present copies nothing and ClearBackground clears the back buffer too.
class BackScreenComposer : public SceneComposer {
 public:
  // screen must hold 640 x 480 pixels and outlive the adapter.
  BackScreenComposer(TBackScreen& scene, Display& display, std::span<uint16_t> screen,
                     bool view_in_place = false)
      : scene_(scene), display_(display), screen_(screen), view_in_place_(view_in_place) {}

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
  bool view_in_place_;
};

}  // namespace vh
