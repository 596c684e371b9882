// Walking and turning. The others see each player's steps and turns.
#include "server/world/movement.h"

#include "protocol/request_messages.h"
#include "protocol/wire_io.h"
#include "server/world/world_map.h"
#include "sound/builtin_effect_names.h"

namespace vh::server {

namespace {

constexpr uint16_t kSoundPortal = kEffectCasting;

}  // namespace

void Movement::Correct(const Player& player) {
  Send(player.conn, CellAction(Code(InType::kPlace), player.id, player.dir, player.x, player.y));
}

void Movement::OnStep(Player& player, std::span<const uint8_t> message) {
  // The client has started the step already; a step that fits is confirmed by silence (an
  // echoed step would make the character walk twice) and shown to the others, one that does
  // not is undone by placing the character where the server has it.
  const auto step = Decode<StepRequest>(message);
  const uint16_t dir = step.Dir;
  const uint16_t x = step.X;
  const uint16_t y = step.Y;
  if (dir > 7 || x != player.x || y != player.y) {
    Correct(player);
    return;
  }
  const int nx = x + kStepX[dir];
  const int ny = y + kStepY[dir];
  if (!map_.IsWalkable(nx, ny) || residents_.Occupied(nx, ny, player.id)) {
    if (player.dir != dir) {
      player.dir = dir;
      audience_.Watchers(player, DirAction(Code(InType::kTurn), player.id, dir), false);
    }
    Correct(player);
    return;
  }
  const Message shown = CellAction(Code(InType::kStep), player.id, dir, player.x, player.y);
  player.x = static_cast<uint16_t>(nx);
  player.y = static_cast<uint16_t>(ny);
  player.dir = dir;
  audience_.Moved(player, x, y, shown, false);
  Arrived(player);
}

void Movement::OnTurn(Player& player, std::span<const uint8_t> message) {
  // Also confirmed by silence: the client has turned already.
  const uint16_t dir = Decode<DirRequest>(message).Dir;
  if (dir > 7 || dir == player.dir) return;
  player.dir = dir;
  audience_.Watchers(player, DirAction(Code(InType::kTurn), player.id, dir), false);
}

uint16_t Movement::MusicAt(int, int y) const {
  return y < world_.quiet_row ? world_.north_music : world_.music;
}

void Movement::Arrived(Player& player) {
  const uint16_t music = MusicAt(player.x, player.y);
  if (music != player.music) {
    player.music = music;
    Send(player.conn, Music(music));
  }
  if ((world_.portal_x != 0 || world_.portal_y != 0) && player.x == world_.portal_x &&
      player.y == world_.portal_y) {
    SoundAt(player.x, player.y, kSoundPortal);
    audience_.Portal(player.conn);
  }
}

}  // namespace vh::server
