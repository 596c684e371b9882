#pragma once
#include "net/com_data.h"
#include "protocol/out_message.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vh {

// The attributes panel's labels, in the order of its layout table.
enum class Figure : uint8_t {
  kName,
  kLevel,
  kTrade,
  kExperience,
  kNextLevel,
  kGold,
  kStrength,
  kMagic,
  kSpeed,
  kVitality,
  kPoint,
  kCStrength,
  kCMagic,
  kCSpeed,
  kCVitality,
  kArmor,
  kToHit,
  kDamage,
  kAttrib1,
  kAttrib2,
  kAttrib3,
  kAttrib4,
};
inline constexpr int kFigureCount = 22;
inline constexpr const char* kRaiseCaption = "+";
inline constexpr uint16_t kGoldLineColor = (22 << 10) | (22 << 5) | 22;
inline constexpr uint16_t kExperienceLineColor = (29 << 10) | (29 << 5) | 29;

// A line for the chat list: text (code page 949) and its two colour words.
struct ChatLine {
  std::string text;
  uint16_t fore = 0;
  uint16_t back = 0;
};

// What one message did beyond the captions.
struct FigureEffects {
  bool life_changed = false;  // Life, and the bottom panel's life number
  bool mana_changed = false;
  bool redraw_gauges = false;
  // Points are unspent: the panel is to be shown (when hidden).
  bool show_panel = false;
  std::optional<ChatLine> chat;
};

// The character's figures as the attributes panel shows them, without its controls: every
// label's caption, the kept life and mana values the bottom panel's gauges read, and the gold
// and experience change lines.
class AttributeFigures {
 public:
  AttributeFigures();

  // Messages 15 to 20 and 65; others change nothing.
  FigureEffects ProcessMessage(const TComData& message);

  const std::string& Caption(Figure f) const { return captions_[static_cast<size_t>(f)]; }
  void SetCaption(Figure f, std::string caption) {
    captions_[static_cast<size_t>(f)] = std::move(caption);
  }

  // A click on a second-value label: the raise request (44 to 47) while its caption is
  // exactly "+"; none for any other label or caption.
  std::optional<OutMessage> RaiseRequest(Figure f) const;

  // A new character logs on: its first gold and experience figures set the baseline the
  // change lines are measured from, without a line.
  void StartNewSession() { gold_baseline_pending_ = experience_baseline_pending_ = true; }

  // All 1 at creation, so that the gauges never divide by zero before the first figures.
  int32_t Life = 1;
  int32_t Mana = 1;
  int32_t MaxLife = 1;
  int32_t MaxMana = 1;

 private:
  std::optional<ChatLine> GoldChanged(int32_t gold);
  std::optional<ChatLine> ExperienceChanged(int32_t experience);
  void SetNumber(Figure f, int64_t value);

  std::array<std::string, kFigureCount> captions_;
  bool gold_baseline_pending_ = false;
  bool experience_baseline_pending_ = false;
};

}  // namespace vh
