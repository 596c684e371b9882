// The light of day and night, and the keys that ask the world where, when and how.
#include "platform/clock.h"
#include "server/world/world.h"
#include "sound/builtin_effect_names.h"

namespace vh::server {

namespace {

constexpr uint16_t kSoundWind = kEffectSwing;

// The phases of one day: from this part of kDayMs on, this darkness and sight.
struct Phase {
  uint32_t from;  // milliseconds into the day
  uint8_t darkness;
  uint8_t sight;
};
constexpr Phase kPhases[] = {
    {0, 0, 0},                  // day
    {5 * 60000, 2, 0},          // dusk
    {6 * 60000, 5, 1},          // night: others only in the line of sight
    {7 * 60000 + 30000, 2, 0},  // dawn
};

const Phase& PhaseAt(uint32_t now) {
  const uint32_t t = now % World::kDayMs;
  const Phase* phase = &kPhases[0];
  for (const Phase& p : kPhases) {
    if (t >= p.from) phase = &p;
  }
  return *phase;
}

}  // namespace

uint8_t World::DarknessAt(uint32_t now) const {
  return PhaseAt(now).darkness;
}

uint8_t World::SightAt(uint32_t now) const {
  return PhaseAt(now).sight;
}

uint32_t World::NextLightChange(uint32_t now) const {
  const uint32_t t = now % kDayMs;
  for (const Phase& p : kPhases) {
    if (p.from > t) return now + (p.from - t);
  }
  return now + (kDayMs - t);
}

void World::ChangeLight(uint32_t now) {
  const Phase& phase = PhaseAt(now);
  if (phase.darkness != darkness_) {
    darkness_ = phase.darkness;
    audience_.Broadcast(DarknessAndSight(phase.darkness, phase.sight));
  }
  if (Due(now, next_ambient_)) {
    // The wind over an open place now and then.
    if (world_.portal_y != 0 && world_.quiet_row == 0) {
      for (const Player& p : audience_.Players()) {
        audience_.Send(p.conn, Message{Code(InType::kSoundEffect), 0, 0, 0, 0, 0,
                                       static_cast<uint8_t>(kSoundWind & 0xFF),
                                       static_cast<uint8_t>(kSoundWind >> 8)});
      }
    }
    next_ambient_ = random_.After(now, 15000, 30000);
  }
}

void World::OnKey(Player& player, uint8_t type, uint32_t now) {
  const Sheet& s = player.sheet;
  if (type == Code(OutType::kSoundOn)) {
    audience_.Send(player.conn, Music(player.music));
  } else if (type == Code(OutType::kKeyQ)) {
    audience_.Tell(player.conn, std::string(world_.map_title) + ", " + std::to_string(player.x) +
                                    ":" + std::to_string(player.y) + ".");
  } else if (type == Code(OutType::kKeyW)) {
    static constexpr const char* kTimes[] = {"It is day.", "Dusk falls.", "It is night.",
                                             "Dawn breaks."};
    size_t phase = 0;
    for (size_t i = 0; i < std::size(kPhases); ++i) {
      if (&kPhases[i] == &PhaseAt(now)) phase = i;
    }
    audience_.Tell(player.conn, kTimes[phase]);
  } else if (type == Code(OutType::kKeyE)) {
    audience_.Tell(player.conn, "Life " + std::to_string(s.life) + "/" +
                                    std::to_string(s.MaxLife()) + ", mana " +
                                    std::to_string(s.mana) + "/" + std::to_string(s.MaxMana()) +
                                    ", gold " + std::to_string(s.gold) + ".");
  }
}

}  // namespace vh::server
