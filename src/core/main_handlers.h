#pragma once
#include "core/main_session.h"
#include "platform/clock.h"
#include "ports/subsystems.h"
#include "protocol/action_params.h"
#include "protocol/appearance.h"
#include "protocol/inbound_messages.h"
#include "protocol/message_types.h"
#include "protocol/object_id.h"

#include <cstdint>
#include <string>

namespace vh {

// The delayed walk order of message 63 (FollowPending, FollowStart, FollowX, FollowY).
struct FollowOrder {
  bool Pending = false;
  uint32_t Start = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
};

// The messages the main window takes itself, one record each: the map the player enters, the
// objects that come, act and go, libraries, scroll pages, sounds, darkness, the walk order and
// the session's own messages. It keeps what they leave behind: the player's id, the names of the
// loaded libraries and the pending walk order.
class MainHandlers {
 public:
  // Delay from a walk order (message 63) to the walk.
  static constexpr uint32_t kFollowDelay = 1800;

  // parts is the main window's; it must outlive the handlers.
  MainHandlers(const Subsystems& parts, MainSession& session, Clock& clock);
  MainHandlers(const MainHandlers&) = delete;
  MainHandlers& operator=(const MainHandlers&) = delete;

  void OnChatLine(const ChatLineMessage& m);
  void OnEnterMap(const EnterMapMessage& m);
  void OnCellAction(const CellActionMessage& m);
  void OnSpeech(const SpeechMessage& m);
  void OnDirAction(const DirActionMessage& m);
  void OnByteAction(const ByteActionMessage& m);
  void OnAppearanceChange(const AppearanceChangeMessage& m);
  void OnVisualState(const VisualStateMessage& m);
  void OnAddObject(const AddObjectMessage& m);
  void OnRemoveObject(const RemoveObjectMessage& m);
  void OnMovingSpell(const MovingSpellMessage& m);
  void OnAddCreature(const AddCreatureMessage& m);
  void OnSendInterval(const SendIntervalMessage& m) { session_.SetSendInterval(m.Milliseconds); }
  void OnLibraryChange(const TextMessage& m);
  void OnScrollPage(const TextMessage& m);
  void OnSoundEffect(const SoundEffectMessage& m);
  void OnSoundNumber(const ValueMessage& m);
  void OnDarkness(const ValueMessage& m);
  void OnDarknessAndSight(const DarknessAndSightMessage& m);
  void OnFollowOrder(const FollowOrderMessage& m);
  void OnServerChange(const TextMessage& m) { session_.ChangeServer(m.Text); }
  void OnAddressQuery() { session_.AnswerAddressQuery(); }
  void OnNetStateAnswer() { session_.ShowProbeAnswer(); }

  // The player's own character; 0 while logged out (message 27 sets it).
  ObjectId PlayerId() const { return player_id_; }
  void SetPlayerId(ObjectId id) { player_id_ = id; }
  // Names of the loaded tile and object libraries (message 53).
  const std::string& CurTileLib() const { return cur_tile_lib_; }
  const std::string& CurObjLib() const { return cur_obj_lib_; }
  // Back to the libraries of the start and no walk order.
  void StartOver();

  const FollowOrder& Follow() const { return follow_; }
  // The walk order once its delay has passed (the order stays pending).
  bool FollowDue(uint32_t now) const;
  void DropFollowOrder() { follow_.Pending = false; }

  // The bottom panel's position label shows the cell as "x:y".
  void ShowPosition(uint16_t x, uint16_t y);

  // The action parameters and the appearance handed with actions that carry none; all zero.
  const ActionParams EventData{};
  const TAppearance EventLook{};

 private:
  void ApplyObjectAction(InType type, ObjectId id, const ActionParams& params,
                         const TAppearance& look, uint16_t x, uint16_t y, uint16_t dir);

  const Subsystems& parts_;
  MainSession& session_;
  Clock& clock_;
  ObjectId player_id_ = 0;
  std::string cur_tile_lib_ = "qdtil.til";
  std::string cur_obj_lib_ = "qdobj.obj";
  FollowOrder follow_;
};

}  // namespace vh
