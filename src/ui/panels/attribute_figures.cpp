/*
 * Turns incoming messages into label captions, gauge values and a FigureEffects telling the caller
 * what else to refresh. The captions are the store for the label figures: gold and experience
 * changes and the unspent points are found by turning caption text back into numbers. RaiseRequest
 * likewise decides from the caption ProcessMessage left behind, so changing a caption's text
 * changes behaviour, not just the display.
 */
#include "ui/panels/attribute_figures.h"

#include "protocol/message_reader.h"
#include "protocol/message_text.h"
#include "protocol/message_types.h"
#include "protocol/outbound.h"

#include <cinttypes>
#include <cstdio>

namespace vh {

namespace {

// The field starts at offset 1 and so ends just before the level byte at 33.
constexpr size_t kTradeWidth = 32;

// The labels message 20 writes, field by field from offset 9.
constexpr Figure kFigures20[] = {
    Figure::kStrength,  Figure::kMagic,  Figure::kSpeed,  Figure::kVitality,
    Figure::kCStrength, Figure::kCMagic, Figure::kCSpeed, Figure::kCVitality,
    Figure::kArmor,     Figure::kToHit,  Figure::kDamage, Figure::kPoint,
};

std::string Format(const char* format, int64_t value) {
  // Room for either sentence with the longest 64-bit number, 20 characters; the format must take
  // exactly one such value.
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

AttributeFigures::AttributeFigures() {
  captions_.fill("1");
  SetCaption(Figure::kExperience, "0");
  SetCaption(Figure::kNextLevel, "0");
  SetCaption(Figure::kGold, "0");
  for (Figure f : {Figure::kAttrib1, Figure::kAttrib2, Figure::kAttrib3, Figure::kAttrib4})
    SetCaption(f, "");
}

void AttributeFigures::SetNumber(Figure f, int64_t value) {
  SetCaption(f, std::to_string(value));
}

FigureEffects AttributeFigures::ProcessMessage(const TComData& message) {
  const MessageReader r(message);
  FigureEffects effects;
  // Reads the 32 bits as signed, so 0xFFFFFFFF becomes -1.
  const auto s32 = [&r](size_t at) { return static_cast<int32_t>(r.U32(at)); };
  switch (static_cast<InType>(r.Type())) {
    case InType::kCharacterInformation:
      SetCaption(Figure::kTrade, r.Field(1, kTradeWidth));
      SetNumber(Figure::kLevel, r.U8(33));
      SetNumber(Figure::kExperience, s32(34));
      SetNumber(Figure::kNextLevel, s32(38));
      SetNumber(Figure::kGold, s32(42));
      // The new character's own figures: changes are measured from them.
      gold_baseline_pending_ = experience_baseline_pending_ = false;
      break;
    case InType::kLife:
      Life = r.U16(1);
      effects.life_changed = effects.redraw_gauges = true;
      break;
    case InType::kMana:
      Mana = r.U16(1);
      effects.mana_changed = effects.redraw_gauges = true;
      break;
    case InType::kGold:
      effects.chat = GoldChanged(s32(1));
      break;
    case InType::kExperience:
      effects.chat = ExperienceChanged(s32(1));
      break;
    case InType::kAllFigures: {
      Life = r.U16(1);
      MaxLife = r.U16(3);
      Mana = r.U16(5);
      MaxMana = r.U16(7);
      size_t at = 9;
      for (Figure f : kFigures20) {
        SetNumber(f, r.U16(at));
        at += 2;
      }
      effects.life_changed = effects.mana_changed = effects.redraw_gauges = true;
      // Offset 31 is the last of the twelve fields, 9 + 11 x 2, the same value just stored as
      // kPoint.
      effects.show_panel = r.U16(31) != 0;
      break;
    }
    case InType::kFreeTextLines: {
      // The whole string starts as the tail; each round takes the next piece and passes on the
      // remainder. What is left after the fourth is dropped.
      SplitText rest{{}, r.WordString(1)};
      for (Figure f : {Figure::kAttrib1, Figure::kAttrib2, Figure::kAttrib3, Figure::kAttrib4}) {
        rest = SplitAt(rest.tail, ',');
        SetCaption(f, rest.head);
      }
      break;
    }
    default:
      // Returns at once, so a message not handled here leaves the raise captions alone too.
      return effects;
  }
  // Unspent points turn the second values into raise buttons.
  if (TextToInt(Caption(Figure::kPoint)) != 0) {
    for (Figure f : {Figure::kCStrength, Figure::kCMagic, Figure::kCSpeed, Figure::kCVitality})
      SetCaption(f, kRaiseCaption);
  }
  return effects;
}

std::optional<ChatLine> AttributeFigures::GoldChanged(int32_t gold) {
  // Read before SetNumber overwrites it, since the caption holds the only copy of the old amount.
  const int64_t before = TextToInt(Caption(Figure::kGold));
  SetNumber(Figure::kGold, gold);
  // The caption may still show the previous character's gold, so the first figure replaces it
  // without reporting a difference.
  if (gold_baseline_pending_) {
    gold_baseline_pending_ = false;
    return std::nullopt;
  }
  // Widened first, because two 32-bit values can differ by up to 4294967295. From 500 to 350, d is
  // -150 and the line says "Decreased by $150."
  const int64_t d = int64_t{gold} - before;
  if (d > 0) return ChatLine{Format("Increased by $%" PRId64 ".", d), kGoldLineColor, 0};
  if (d < 0) return ChatLine{Format("Decreased by $%" PRId64 ".", -d), kGoldLineColor, 0};
  return std::nullopt;
}

std::optional<ChatLine> AttributeFigures::ExperienceChanged(int32_t experience) {
  const int64_t before = TextToInt(Caption(Figure::kExperience));
  SetNumber(Figure::kExperience, experience);
  if (experience_baseline_pending_) {
    experience_baseline_pending_ = false;
    return std::nullopt;
  }
  return ChatLine{
      Format("Experience value increased by %" PRId64 ".", int64_t{experience} - before),
      kExperienceLineColor, 0};
}

std::optional<OutMessage> AttributeFigures::RaiseRequest(Figure f) const {
  // The caption acts as the permission: once a number replaces the "+", a click sends nothing.
  if (Caption(f) != kRaiseCaption) return std::nullopt;
  switch (f) {
    case Figure::kCStrength:
      return outbound::RaiseStrength();
    case Figure::kCMagic:
      return outbound::RaiseMagic();
    case Figure::kCSpeed:
      return outbound::RaiseSpeed();
    case Figure::kCVitality:
      return outbound::RaiseVitality();
    default:
      return std::nullopt;
  }
}

}  // namespace vh
