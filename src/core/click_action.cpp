// Strikes, the pending mouse action and walking toward a cell by trace.
#include "core/frm_zn_main.h"
#include "core/player_input.h"
#include "data/direction.h"
#include "platform/clock.h"
#include "protocol/message_types.h"
#include "protocol/outbound.h"

#include <algorithm>

namespace vh {

void GameViewInput::TurnTo(uint16_t dir, bool force) {
  main_.Parts().manager->ApplyCharacterAction(main_.PlayerId(), Code(InType::kTurn), dir, force,
                                              main_.EventData(), main_.EventLook(), 0, 0);
  main_.SendData(outbound::Turn(dir));
}

void GameViewInput::StepFrom(const OwnCharacterState& me, uint16_t dir) {
  const auto x = static_cast<uint16_t>(me.X);
  const auto y = static_cast<uint16_t>(me.Y);
  main_.SendData(outbound::Step(dir, x, y));
  main_.Parts().manager->ApplyCharacterAction(main_.PlayerId(), Code(InType::kStep), dir, false,
                                              main_.EventData(), main_.EventLook(), x, y);
  uint16_t nx = x;
  uint16_t ny = y;
  StepInDirection(dir, nx, ny);
  main_.ShowPosition(nx, ny);
}

void GameViewInput::Strike(int32_t dir) {
  const uint32_t now = clock_.Now();
  if (Elapsed(now, LastStrike + kStrikeGate) < 0) return;
  LastStrike = now;
  ObjectManager& manager = *main_.Parts().manager;
  const std::optional<OwnCharacterState> me = manager.FindCharacter(main_.PlayerId());
  if (!me) return;
  const uint16_t d = dir == -1 ? me->Dir : static_cast<uint16_t>(dir);
  if (d != me->Dir) TurnTo(d, true);
  main_.SendData(outbound::Strike(d));
  manager.ApplyAction(main_.PlayerId(), Code(InType::kStrike), main_.EventData(), main_.EventLook(),
                      static_cast<uint16_t>(me->X), static_cast<uint16_t>(me->Y), d);
}

// Makes at most one turn or one step per call, so the caller repeats it until the target is
// reached. The result is -1 when the character is missing or busy, kNoWay when neither trace gets
// through, and 0 on the target. Otherwise it is the path length measured before this call's turn
// or step, except when the next cell is blocked.
int32_t GameViewInput::StepToward(uint16_t x, uint16_t y, bool strike) {
  ObjectManager& manager = *main_.Parts().manager;
  const std::optional<OwnCharacterState> me = manager.FindCharacter(main_.PlayerId());
  if (!me || !me->Idle) return -1;
  const WalkGrid walkable(manager.WalkMap());
  const auto mx = static_cast<uint16_t>(me->X);
  const auto my = static_cast<uint16_t>(me->Y);
  const TraceResult ccw = TracePath(walkable, mx, my, x, y, Rotation::kCounterClockwise);
  const TraceResult cw = TracePath(walkable, mx, my, x, y, Rotation::kClockwise);
  if (ccw.Length == kNoWay && cw.Length == kNoWay) return kNoWay;
  if (ccw.Length == 0 && cw.Length == 0) return 0;
  // The shorter trace wins and a tie goes to the counterclockwise one: lengths 4 and 6 give the
  // counterclockwise direction and 4.
  const uint16_t dir = ccw.Length <= cw.Length ? ccw.FirstDir : cw.FirstDir;
  const int32_t length = std::min(ccw.Length, cw.Length);
  if (dir != me->Dir) {
    // Next to a target the turn plays at once, so that the strike goes the new way.
    TurnTo(dir, length == 1 && strike);
    return length;
  }
  uint16_t nx = mx;
  uint16_t ny = my;
  StepInDirection(dir, nx, ny);
  // A blocked cell ahead gives 1 whatever the path length, and no step is sent.
  if (!manager.CanWalk(nx, ny)) return 1;
  StepFrom(*me, dir);
  return length;
}

void GameViewInput::PerformClickAction() {
  switch (click_.Action) {
    case ClickKind::kWalk: {
      const int32_t r = StepToward(click_.X, click_.Y, false);
      if (r == 0 || r == kNoWay) click_.Action = ClickKind::kNone;
      break;
    }
    case ClickKind::kWalkAndPickUp: {
      const int32_t r = StepToward(click_.X, click_.Y, false);
      if (r == 0 || r == kNoWay) {
        main_.SendData(outbound::PickUp());
        click_.Action = ClickKind::kNone;
      }
      break;
    }
    case ClickKind::kWalkAndStrike: {
      const int32_t r = StepToward(click_.X, click_.Y, true);
      if (r == 1) {
        Strike(-1);
        click_.Action = ClickKind::kNone;
      } else if (r == 0 || r == kNoWay) {
        click_.Action = ClickKind::kNone;
      }
      break;
    }
    case ClickKind::kTalk:
      main_.SendData(outbound::TalkToNpc(main_.Parts().manager->Pointer().HoverId));
      click_.Action = ClickKind::kNone;
      break;
    default:
      break;
  }
}

}  // namespace vh
