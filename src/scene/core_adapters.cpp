#include "scene/core_adapters.h"

#include <algorithm>

#include "platform/display.h"
#include "scene/back_screen.h"
#include "scene/menu_class.h"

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
  scene_.Present(screen_);
  display_.Present(screen_.data());
}

void BackScreenComposer::ClearBackground() {
  if (screen_.size() < static_cast<size_t>(kScreenWidth) * kScreenHeight) return;
  std::fill_n(screen_.begin(), static_cast<size_t>(kScreenWidth) * kViewHeight, 0);
  display_.Present(screen_.data());
}

void MenuClassOverlay::Hide() {
  menu_.Hide();
}
bool MenuClassOverlay::Shown() const {
  return menu_.Shown();
}

void MenuClassOverlay::ProcessMessage(const TComData& message) {
  const auto length = static_cast<size_t>(std::clamp<int32_t>(message.Len, 0, kComDataSize));
  menu_.Show(std::span<const uint8_t>(message.Data.data(), length));
}

int32_t MenuClassOverlay::OriginX() const {
  return menu_.PanelX();
}
int32_t MenuClassOverlay::OriginY() const {
  return menu_.PanelY();
}
bool MenuClassOverlay::Hover(int32_t x, int32_t y) {
  return menu_.Hover(x, y);
}
int32_t MenuClassOverlay::HitIcon(int32_t x, int32_t y) const {
  return menu_.HitIcon(x, y);
}
bool MenuClassOverlay::Contains(int32_t x, int32_t y) const {
  return menu_.Contains(x, y);
}
int32_t MenuClassOverlay::MenuId() const {
  return menu_.MenuId();
}
int32_t MenuClassOverlay::Selected() const {
  return menu_.Selected();
}
std::string MenuClassOverlay::Title() const {
  return menu_.Title();
}

}  // namespace vh
