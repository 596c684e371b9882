#include "ui/panels/attribute_figures.h"

#include "protocol/inbound_messages.h"
#include "protocol/message_text.h"
#include "protocol/message_types.h"
#include "protocol/outbound.h"
#include "protocol/panel_messages.h"
#include "protocol/wire_io.h"

#include <cinttypes>
#include <cstdio>
#include <utility>

namespace vh {

namespace {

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
  FigureEffects effects;
  switch (static_cast<InType>(message.Data[0])) {
    case InType::kCharacterInformation: {
      const auto m = Decode<CharacterInfoMessage>(message);
      SetCaption(Figure::kTrade, m.Trade);
      SetNumber(Figure::kLevel, m.Level);
      SetNumber(Figure::kExperience, m.Experience);
      SetNumber(Figure::kNextLevel, m.NextLevel);
      SetNumber(Figure::kGold, m.Gold);
      // The new character's own figures: changes are measured from them.
      gold_baseline_pending_ = experience_baseline_pending_ = false;
      break;
    }
    case InType::kLife:
      Life = Decode<ValueMessage>(message).Value;
      effects.life_changed = effects.redraw_gauges = true;
      break;
    case InType::kMana:
      Mana = Decode<ValueMessage>(message).Value;
      effects.mana_changed = effects.redraw_gauges = true;
      break;
    case InType::kGold:
      effects.chat = GoldChanged(Decode<AmountMessage>(message).Amount);
      break;
    case InType::kExperience:
      effects.chat = ExperienceChanged(Decode<AmountMessage>(message).Amount);
      break;
    case InType::kAllFigures: {
      const auto m = Decode<AllFiguresMessage>(message);
      Life = m.Life;
      MaxLife = m.MaxLife;
      Mana = m.Mana;
      MaxMana = m.MaxMana;
      const std::pair<Figure, uint16_t> figures[] = {
          {Figure::kStrength, m.Strength},   {Figure::kMagic, m.Magic},
          {Figure::kSpeed, m.Speed},         {Figure::kVitality, m.Vitality},
          {Figure::kCStrength, m.CStrength}, {Figure::kCMagic, m.CMagic},
          {Figure::kCSpeed, m.CSpeed},       {Figure::kCVitality, m.CVitality},
          {Figure::kArmor, m.Armor},         {Figure::kToHit, m.ToHit},
          {Figure::kDamage, m.Damage},       {Figure::kPoint, m.Point},
      };
      for (const auto& [f, value] : figures) SetNumber(f, value);
      effects.life_changed = effects.mana_changed = effects.redraw_gauges = true;
      effects.show_panel = m.Point != 0;
      break;
    }
    case InType::kFreeTextLines: {
      SplitText rest{{}, Decode<TextMessage>(message).Text};
      for (Figure f : {Figure::kAttrib1, Figure::kAttrib2, Figure::kAttrib3, Figure::kAttrib4}) {
        rest = SplitAt(rest.tail, ',');
        SetCaption(f, rest.head);
      }
      break;
    }
    default:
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
