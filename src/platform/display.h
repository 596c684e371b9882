#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vh {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// How the 640 x 480 picture fills a full screen or a window of another size; pixels are never
// smoothed.
enum class Scaling {
  kInteger,  // whole multiples with black borders (the aspect kept below one multiple)
  kAspect,   // as large as fits, the aspect kept
  kStretch,  // the whole window
};
// The mode's name in the settings file and on the command line, and back; nullopt for names
// that are none of the three.
constexpr const char* ScalingName(Scaling scaling) {
  return scaling == Scaling::kStretch ? "stretch"
                                      : (scaling == Scaling::kAspect ? "aspect" : "integer");
}
inline std::optional<Scaling> ScalingFromName(std::string_view name) {
  for (Scaling s : {Scaling::kInteger, Scaling::kAspect, Scaling::kStretch})
    if (name == ScalingName(s)) return s;
  return std::nullopt;
}
// The largest whole multiple of 640 x 480 a window is opened at.
inline constexpr int kMaxWindowScale = 8;

// What the pointer looks like over the window: the arrow, or during a drag and drop whether
// the control under it would take the drop.
enum class PointerShape : uint8_t { kArrow, kDragAccept, kDragRefuse };

// The window the client draws into: a 640 x 480 frame of 16-bit 5-5-5 pixels, scaled to the
// window with the aspect kept.
class Display {
 public:
  virtual ~Display() = default;
  // Shows a whole frame: kScreenWidth * kScreenHeight pixels, row-major, top row first.
  virtual void Present(const uint16_t* pixels) = 0;
  // A part of the frame in frame pixels.
  struct Area {
    int x = 0, y = 0, width = 0, height = 0;
  };
  // Shows a frame of which only the count areas may differ from the frame presented before;
  // everything else is the same, pixel for pixel. A display may look at those areas only; by
  // default the whole frame is shown.
  virtual void PresentAreas(const uint16_t* pixels, const Area* /*areas*/, size_t /*count*/) {
    Present(pixels);
  }
  virtual void SetFullScreen(bool full) = 0;
  virtual bool FullScreen() const = 0;
  // Shown and not minimised: the client counts as the active application then.
  virtual bool Visible() const = 0;
  virtual void SetCaption(const std::string& cp949) = 0;
  // Text input from the input method: on while an edit has the focus.
  virtual void SetTextInput(bool on) = 0;
  // Preferred conversion mode of the input method (Hangul or alphanumeric); a hint.
  virtual void SetHangulMode(bool hangul) = 0;
  // Where the focused edit lies in the frame, for the input method's candidate window.
  virtual void SetTextInputRect(int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
  // Minimises the window; the platform reports kRestored when the user brings it back.
  virtual void Minimize() {}
  virtual void SetPointerShape(PointerShape /*shape*/) {}
};

}  // namespace vh
