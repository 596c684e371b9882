#include "scene/core_adapters.h"

#include <algorithm>

#include "platform/display.h"
#include "scene/back_screen.h"

namespace vh {

void BackScreenComposer::StopScrollText() {
  scene_.StopScrollText();
}
void BackScreenComposer::StartScrollText(const std::string& file_name) {
  scene_.StartScrollText(file_name);
}
bool BackScreenComposer::ScrollRunning() const {
  return scene_.ScrollRunning();
}
void BackScreenComposer::SetDarkness(int level) {
  scene_.SetDarkness(level);
}
void BackScreenComposer::BeginFrame() {
  scene_.BeginFrame();
}
void BackScreenComposer::FinishFrame() {
  scene_.FinishFrame();
}

void BackScreenComposer::Present() {
  if (screen_.size() < static_cast<size_t>(kScreenWidth) * kScreenHeight) return;
  if (!view_in_place_) scene_.Present(screen_);
  display_.Present(screen_.data());
}

void BackScreenComposer::ClearBackground() {
  if (screen_.size() < static_cast<size_t>(kScreenWidth) * kScreenHeight) return;
  std::fill_n(screen_.begin(), static_cast<size_t>(kScreenWidth) * kViewHeight, 0);
  if (view_in_place_) scene_.BackBuffer().Clear(0);
  display_.Present(screen_.data());
}

}  // namespace vh
