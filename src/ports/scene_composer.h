#pragma once
#include <string>

namespace vh {

// The scene composer (TBackScreen) as the core drives it: the frame sequence, the scroll text,
// the darkness level and the hand-over to the display. BackScreenComposer implements it over
// TBackScreen and the display.
class SceneComposer {
 public:
  virtual ~SceneComposer() = default;
  virtual void StopScrollText() = 0;
  // file_name comes from the server and has passed the data-folder confinement check.
  virtual void StartScrollText(const std::string& file_name) = 0;
  virtual bool ScrollRunning() const = 0;
  virtual void SetDarkness(int level) = 0;
  virtual void BeginFrame() = 0;
  // Darkness, scroll page, overlay menu and decorations.
  virtual void FinishFrame() = 0;
  // Copies the composed view to the screen and presents it when the display can take it.
  virtual void Present() = 0;
  // Blackens the game view on the screen (while nobody is logged on).
  virtual void ClearBackground() = 0;
};

// A scene that draws nothing and never scrolls.
class NullSceneComposer : public SceneComposer {
 public:
  void StopScrollText() override {}
  void StartScrollText(const std::string&) override {}
  bool ScrollRunning() const override { return false; }
  void SetDarkness(int) override {}
  void BeginFrame() override {}
  void FinishFrame() override {}
  void Present() override {}
  void ClearBackground() override {}
};

}  // namespace vh
