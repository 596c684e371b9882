#pragma once
#include "net/com_data.h"
#include "world/action_params.h"
#include "world/appearance.h"
#include "world/object_id.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the main window, the dispatcher and the main tick call in the other subsystems. Each
// subsystem implements its interface; null_subsystems.h has do-nothing versions for wiring.
namespace vh {

class TMap;

// A panel that takes server messages (log-on, attributes, inventory, spell book, notice board).
class MessagePanel {
 public:
  virtual ~MessagePanel() = default;
  // The whole message, as the dispatcher received it (or a synthetic one from ResetSession).
  virtual void ProcessMessage(const TComData& message) = 0;
  virtual void Show() = 0;
  // Hides the panel by its own hide operation (which may also request a redraw).
  virtual void Hide() = 0;
  virtual bool Visible() const = 0;
};

// What casting reads of a spell slot's record: byte 2 (target kind) and byte 3 (the number
// shown after the name; 0 = not castable).
struct SpellCastInfo {
  uint8_t TargetKind = 0;
  uint8_t Number = 0;
};

// The spell book: a message panel with the selected spell (-1 = none).
class SpellBookPanel : public MessagePanel {
 public:
  virtual void SetCurrentSpell(int slot) = 0;
  // The player's input: the keys 1 to 8, casting, Shift for dragging, the key M.
  virtual int CurrentSpell() const { return -1; }
  // CurrentSpell = slot, and the bottom panel's current-spell picture shows the slot's image.
  virtual void SelectSpell(int slot) { SetCurrentSpell(slot); }
  // Zero for an empty slot or one outside 0..39.
  virtual SpellCastInfo SpellRecord(int /*slot*/) const { return {}; }
  virtual void ToggleSpellBook() { Visible() ? Hide() : Show(); }
  // Automatic dragging of the slots on or off.
  virtual void SetDragEnabled(bool /*on*/) {}
};

// The inventory as the player's input uses it (the keys I, B, the grave accent, Shift for
// dragging, and drops of bag items on the game view).
class InventoryInput {
 public:
  virtual ~InventoryInput() = default;
  virtual void ToggleInventory() {}
  virtual void ToggleStorage() {}
  virtual void UseLifeDrug() {}
  virtual void UseMagicDrug() {}
  virtual void SetDragEnabled(bool /*on*/) {}
  // The bag slot under the pointer, -1 when none.
  virtual int SelectedSlot() const { return -1; }
  virtual bool SlotOccupied(int /*slot*/) const { return false; }
};

// The bottom panel under the game view. Texts are code page 949.
class BottomPanel {
 public:
  virtual ~BottomPanel() = default;
  // Colours are colour words (5-5-5).
  virtual void AddChatLine(const std::string& text, uint16_t fore, uint16_t back) = 0;
  virtual void SetPositionText(const std::string& text) = 0;  // LbMyPosition
  virtual void SetMapText(const std::string& text) = 0;       // LbMap
  virtual void SetNetStateText(const std::string& text) = 0;  // LbNetState
  virtual void ShowProfile(const std::string& text) = 0;      // the information line
  // ResetPanel: empties the chat list and hides the button panel.
  virtual void ResetPanel() = 0;
  virtual void ClearCurrentSpellPicture() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool Visible() const = 0;

  // The chat entry (EdChat) as the player's input opens it.
  // Shows the chat entry and gives it the focus.
  virtual void OpenChatEntry() {}
  // Replaces the entry's text; nothing selected, the caret at the end.
  virtual void SetChatText(const std::string& /*text*/) {}
  // Entry WhisperIndex of WhisperTargets; empty while the list is empty.
  virtual std::string CurrentWhisperTarget() const { return {}; }
  virtual std::string ReplyTarget() const { return {}; }
  virtual std::string LastWhisperTarget() const { return {}; }
  // The extra buttons (PnButtons) shown or hidden, telling the server.
  virtual void ToggleButtonPanel() {}
};

// The help panel (help page and chat history).
class HelpPanel {
 public:
  virtual ~HelpPanel() = default;
  virtual bool Visible() const = 0;
  virtual void Hide() = 0;
  // The keys F1 and F5: show that page, or hide the panel when it is visible.
  virtual void ToggleHelp() {}
  virtual void ToggleChatHistory() {}
};

// The own character as the player's input sees it.
struct OwnCharacterState {
  int32_t X = 0;
  int32_t Y = 0;
  uint16_t Dir = 0;
  // No action waits in its queue (the first entry's type is 0).
  bool Idle = true;
};

// The manager's pointer fields after the last pointer event.
struct PointerState {
  ObjectId HoverId = 0;
  int32_t HoverX = 0;  // cell under the pointer, or of the object under it
  int32_t HoverY = 0;
  uint8_t CursorKind = 0;  // 1 walk, 2 pick up, 3 attack, 4 talk
  uint8_t ShiftState = 0;  // ShiftFlags of the last press or release
  uint8_t Button = 0;      // MouseButton of the last press or release
  int32_t MouseX = 0;      // view pixels
  int32_t MouseY = 0;
};

// The object manager (TZnManager). Positions are map cells, directions 0..7 (8 none).
class ObjectManager {
 public:
  virtual ~ObjectManager() = default;
  // map_path is "map\" and a name from the server: read it with DataFolder::Origin::kServer.
  virtual void ChangeMap(const std::string& map_path) = 0;
  virtual void SetSightMode(int mode) = 0;
  virtual bool AddOwnCharacter(const std::string& name, ObjectId id, uint16_t dir, uint16_t x,
                               uint16_t y, const TAppearance& look, const TVisualState& visual) = 0;
  // Result -1 when no object has the id, else 0.
  virtual int ApplyAction(ObjectId id, int type, const ActionParams& params,
                          const TAppearance& look, uint16_t x, uint16_t y, uint16_t dir) = 0;
  virtual bool AddCharacter(const std::string& display_name, ObjectId id, uint16_t dir, uint16_t x,
                            uint16_t y, const TAppearance& look, const std::string& full_text,
                            const TVisualState& visual) = 0;
  virtual bool AddItem(const std::string& display_name, ObjectId id, uint16_t x, uint16_t y,
                       const TAppearance& look, const std::string& full_text,
                       const TVisualState& visual) = 0;
  virtual bool AddStandingSpell(ObjectId id, uint16_t dir, const TAppearance& look, uint16_t x,
                                uint16_t y) = 0;
  virtual bool RemoveById(ObjectId id) = 0;
  virtual bool AddMovingSpell(ObjectId caster, uint16_t target_x, uint16_t target_y,
                              const TAppearance& look, uint8_t pattern, uint8_t speed,
                              uint8_t trail_length, uint8_t trail_fade) = 0;
  // animation_table: the 20 bytes of messages 58 and 61.
  virtual bool AddNpc(const std::string& name, ObjectId id, uint16_t dir, uint16_t x, uint16_t y,
                      const TAppearance& look, uint16_t frame_delay,
                      const std::array<uint8_t, 20>& animation_table) = 0;
  virtual bool AddMonster(const std::string& name, ObjectId id, uint16_t dir, uint16_t x,
                          uint16_t y, const TAppearance& look, uint16_t frame_delay,
                          const std::array<uint8_t, 20>& animation_table) = 0;
  virtual void Clear() = 0;
  // The full text of the object under the pointer; the main tick empties it once shown.
  virtual const std::string& HoverText() const = 0;
  virtual void ClearHoverText() = 0;
  // Advances every object; true when the view needs redrawing.
  virtual bool UpdateAll(uint32_t now) = 0;
  virtual void DrawAll() = 0;

  // What the player's input asks of the world; the defaults stand for an empty world.
  // The character with the id, when there is one.
  virtual std::optional<OwnCharacterState> FindCharacter(ObjectId /*id*/) const {
    return std::nullopt;
  }
  // The character's own action entry point (force plays a turn at once).
  virtual void ApplyCharacterAction(ObjectId /*id*/, int /*type*/, uint16_t /*dir*/, bool /*force*/,
                                    const ActionParams& /*params*/, const TAppearance& /*look*/,
                                    uint16_t /*x*/, uint16_t /*y*/) {}
  // The map's walk test and no character, NPC or monster on the cell.
  virtual bool CanWalk(int32_t /*x*/, int32_t /*y*/) const { return false; }
  // The current map for walk traces, or null.
  virtual const TMap* WalkMap() const { return nullptr; }
  // The line from the cell toward (to_x, to_y): the first other character on it, and the
  // cell where it stops written back.
  virtual std::optional<ObjectId> TraceTarget(int32_t /*from_x*/, int32_t /*from_y*/,
                                              int32_t& /*to_x*/, int32_t& /*to_y*/) const {
    return std::nullopt;
  }
  // Pointer events in view pixels; button is a MouseButton, shift the ShiftFlags.
  virtual void PointerDown(uint8_t /*button*/, uint8_t /*shift*/, int32_t /*mx*/, int32_t /*my*/) {}
  virtual void PointerMove(uint8_t /*shift*/, int32_t /*mx*/, int32_t /*my*/) {}
  virtual void PointerUp(uint8_t /*button*/, uint8_t /*shift*/, int32_t /*mx*/, int32_t /*my*/) {}
  virtual PointerState Pointer() const { return {}; }
};

// The scene composer (TBackScreen) as the core drives it.
class SceneComposer {
 public:
  virtual ~SceneComposer() = default;
  virtual void StopScrollText() = 0;
  // file_name comes from the server and has passed the data-folder confinement check.
  virtual void StartScrollText(const std::string& file_name) = 0;
  virtual bool ScrollRunning() const = 0;
  virtual void SetDarkness(int level) = 0;
  virtual void BeginFrame() = 0;
  // Darkness, scroll page, overlay menu and decorations.
  virtual void FinishFrame() = 0;
  // Copies the composed view to the screen and presents it when the display can take it.
  virtual void Present() = 0;
  // Blackens the game view on the screen (while nobody is logged on).
  virtual void ClearBackground() = 0;
};

// The server-driven picture menu.
class OverlayMenu {
 public:
  virtual ~OverlayMenu() = default;
  virtual void Hide() = 0;
  // Message 62.
  virtual void ProcessMessage(const TComData& message) = 0;
  virtual bool Shown() const = 0;

  // Pointer tests of the player's input, in panel coordinates (view pixels minus the origin).
  virtual int32_t OriginX() const { return 0; }
  virtual int32_t OriginY() const { return 0; }
  // Moves the highlighted entry to the point; true when it changed.
  virtual bool Hover(int32_t /*x*/, int32_t /*y*/) { return false; }
  // The picture index under the point, or -1.
  virtual int32_t HitIcon(int32_t /*x*/, int32_t /*y*/) const { return -1; }
  // Shown and the point lies on the panel.
  virtual bool Contains(int32_t /*x*/, int32_t /*y*/) const { return false; }
  // The values of the last message 62 that a choice sends back.
  virtual int32_t MenuId() const { return 0; }
  virtual int32_t Selected() const { return 0; }
  virtual std::string Title() const { return {}; }
};

// The tile and object libraries (message 53). Names come from the server and have passed the
// confinement check; read them with DataFolder::Origin::kServer.
class LibraryLoader {
 public:
  virtual ~LibraryLoader() = default;
  virtual void LoadTileLibrary(const std::string& file_name) = 0;
  virtual void LoadObjectLibrary(const std::string& file_name) = 0;
};

// The map's ground drawing (the visible cells around the view centre).
class MapGround {
 public:
  virtual ~MapGround() = default;
  virtual void DrawTiles() = 0;
};

// Built-in sound effects and music.
class SoundSystem {
 public:
  virtual ~SoundSystem() = default;
  // Plays the built-in effect named by the number in decimal, once, without waiting; nothing
  // when sound does not work or there is no such effect.
  virtual void PlayEffect(int number) = 0;
  // Message 56, whole.
  virtual void PlayMusic(const TComData& message) = 0;
};

// One step of the pending mouse action (ClickAction of the main window), once per tick.
class ClickActionPerformer {
 public:
  virtual ~ClickActionPerformer() = default;
  virtual void PerformClickAction() = 0;
};

// Everything the main window talks to. No member may be null once the client runs; the null
// implementations stand in for what is not built yet.
struct Subsystems {
  MessagePanel* log_on = nullptr;
  MessagePanel* attributes = nullptr;
  MessagePanel* items = nullptr;
  SpellBookPanel* spell_book = nullptr;
  MessagePanel* notice = nullptr;
  BottomPanel* bottom = nullptr;
  HelpPanel* help = nullptr;
  ObjectManager* manager = nullptr;
  SceneComposer* scene = nullptr;
  OverlayMenu* menu = nullptr;
  LibraryLoader* libraries = nullptr;
  MapGround* map = nullptr;
  SoundSystem* sound = nullptr;
  ClickActionPerformer* click = nullptr;
};

}  // namespace vh
