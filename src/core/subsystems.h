#pragma once
#include "net/com_data.h"
#include "world/action_params.h"
#include "world/appearance.h"
#include "world/object_id.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// What the main window, the dispatcher and the main tick call in the other subsystems. Each
// subsystem implements its interface; null_subsystems.h has do-nothing versions for wiring.
namespace vh {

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

// The spell book: a message panel with the selected spell (-1 = none).
class SpellBookPanel : public MessagePanel {
 public:
  virtual void SetCurrentSpell(int slot) = 0;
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
};

// The help panel (help page and chat history).
class HelpPanel {
 public:
  virtual ~HelpPanel() = default;
  virtual bool Visible() const = 0;
  virtual void Hide() = 0;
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
