#pragma once
#include "core/click_order.h"
#include "core/recording_subsystems.h"  // IWYU pragma: export
#include "ports/subsystems.h"

#include <string>
#include <vector>

namespace vh::testing {

// Puts a space before every value, so the result can follow a call name directly: Args({3, 10})
// gives " 3 10". Widening to long long makes byte values print as numbers rather than characters,
// and a bool as 0 or 1.
inline std::string Args(std::initializer_list<long long> values) {
  std::string out;
  for (long long v : values) out += " " + std::to_string(v);
  return out;
}

class RecordingManager : public ObjectManager {
 public:
  explicit RecordingManager(CallLog& log) : log_(log) {}
  void ChangeMap(const std::string& path) override { log_.Add("manager.ChangeMap " + path); }
  // The logged name is shorter than the method's, so tests must search for "manager.SightMode".
  void SetSightMode(int mode) override { log_.Add("manager.SightMode" + Args({mode})); }
  bool AddOwnCharacter(const std::string& name, ObjectId id, uint16_t dir, uint16_t x, uint16_t y,
                       const TAppearance& look, const TVisualState& visual) override {
    last_look = look;
    last_visual = visual;
    log_.Add("manager.AddOwnCharacter " + name + Args({id, dir, x, y}));
    return true;
  }
  int ApplyAction(ObjectId id, int type, const ActionParams& params, const TAppearance& look,
                  uint16_t x, uint16_t y, uint16_t dir) override {
    last_params = params;
    last_look = look;
    // The direction comes last here, after the cell, whereas the adding methods log it right after
    // the id.
    log_.Add("manager.ApplyAction" + Args({id, type, x, y, dir}));
    return 0;
  }
  bool AddCharacter(const std::string& name, ObjectId id, uint16_t dir, uint16_t x, uint16_t y,
                    const TAppearance& look, const std::string& full,
                    const TVisualState& visual) override {
    last_look = look;
    last_visual = visual;
    // The long text is left out of the log line and has to be read from last_text.
    last_text = full;
    log_.Add("manager.AddCharacter " + name + Args({id, dir, x, y}));
    return true;
  }
  bool AddItem(const std::string& name, ObjectId id, uint16_t x, uint16_t y,
               const TAppearance& look, const std::string& full,
               const TVisualState& visual) override {
    last_look = look;
    last_visual = visual;
    last_text = full;
    log_.Add("manager.AddItem " + name + Args({id, x, y}));
    return true;
  }
  bool AddStandingSpell(ObjectId id, uint16_t dir, const TAppearance& look, uint16_t x,
                        uint16_t y) override {
    last_look = look;
    // Logged as id, direction, x, y, although the appearance stands between them in the
    // parameters.
    log_.Add("manager.AddStandingSpell" + Args({id, dir, x, y}));
    return true;
  }
  bool RemoveById(ObjectId id) override {
    log_.Add("manager.RemoveById" + Args({id}));
    return true;
  }
  bool AddMovingSpell(ObjectId caster, uint16_t tx, uint16_t ty, const TAppearance& look,
                      uint8_t pattern, uint8_t speed, uint8_t trail, uint8_t fade) override {
    last_look = look;
    // The order in the log is caster, target cell, pattern, speed, trail, fade.
    log_.Add("manager.AddMovingSpell" + Args({caster, tx, ty, pattern, speed, trail, fade}));
    return true;
  }
  bool AddNpc(const std::string& name, ObjectId id, uint16_t dir, uint16_t x, uint16_t y,
              const TAppearance& look, uint16_t delay,
              const std::array<uint8_t, 20>& table) override {
    last_look = look;
    // The table is copied whole, so it can still be compared after the caller's array is gone.
    last_table = table;
    log_.Add("manager.AddNpc " + name + Args({id, dir, x, y, delay}));
    return true;
  }
  bool AddMonster(const std::string& name, ObjectId id, uint16_t dir, uint16_t x, uint16_t y,
                  const TAppearance& look, uint16_t delay,
                  const std::array<uint8_t, 20>& table) override {
    last_look = look;
    last_table = table;
    log_.Add("manager.AddMonster " + name + Args({id, dir, x, y, delay}));
    return true;
  }
  void Clear() override { log_.Add("manager.Clear"); }
  // Returns a reference to the public field, so a test can change the text between two calls.
  const std::string& HoverText() const override { return hover_text; }
  void ClearHoverText() override { hover_text.clear(); }
  bool UpdateAll(uint32_t now) override {
    log_.Add("manager.UpdateAll" + Args({now}));
    // Nothing here resets changed: once a test sets it, every later update reports a change until
    // the test clears it.
    return changed;
  }
  void DrawAll() override { log_.Add("manager.DrawAll"); }

  std::string hover_text;
  bool changed = false;
  // Shared by characters, items, spells, npcs and monsters. Each call overwrites it, so read it
  // before the next one.
  TAppearance last_look;
  TVisualState last_visual;
  ActionParams last_params;
  std::string last_text;
  std::array<uint8_t, 20> last_table{};

 private:
  CallLog& log_;
};

class RecordingScene : public SceneComposer {
 public:
  explicit RecordingScene(CallLog& log) : log_(log) {}
  void StopScrollText() override { log_.Add("scene.StopScrollText"); }
  void StartScrollText(const std::string& f) override { log_.Add("scene.StartScrollText " + f); }
  bool ScrollRunning() const override { return scroll_running; }
  void SetDarkness(int level) override { log_.Add("scene.SetDarkness" + Args({level})); }
  void BeginFrame() override { log_.Add("scene.BeginFrame"); }
  void FinishFrame() override { log_.Add("scene.FinishFrame"); }
  void Present() override { log_.Add("scene.Present"); }
  void ClearBackground() override { log_.Add("scene.ClearBackground"); }
  // Set by the test alone. Starting or stopping the scroll text does not touch it.
  bool scroll_running = false;

 private:
  CallLog& log_;
};

class RecordingMenu : public OverlayMenu {
 public:
  explicit RecordingMenu(CallLog& log) : log_(log) {}
  void Hide() override { log_.Add("menu.Hide"); }
  void Show(const MenuMessage& m) override { log_.Add("menu.Show" + Args({m.MenuId})); }
  bool Shown() const override { return shown; }
  bool shown = false;

 private:
  CallLog& log_;
};

class RecordingLibraries : public LibraryLoader {
 public:
  explicit RecordingLibraries(CallLog& log) : log_(log) {}
  void LoadTileLibrary(const std::string& f) override { log_.Add("libraries.Tile " + f); }
  void LoadObjectLibrary(const std::string& f) override { log_.Add("libraries.Object " + f); }

 private:
  CallLog& log_;
};

class RecordingMap : public MapGround {
 public:
  explicit RecordingMap(CallLog& log) : log_(log) {}
  void DrawTiles() override { log_.Add("map.DrawTiles"); }

 private:
  CallLog& log_;
};

class RecordingSound : public SoundSystem {
 public:
  explicit RecordingSound(CallLog& log) : log_(log) {}
  void PlayEffect(int n) override { log_.Add("sound.PlayEffect" + Args({n})); }
  void PlayMusic(const MusicMessage& m) override {
    log_.Add("sound.PlayMusic" + Args({Code(m.Type)}));
  }
  bool MusicOn() const override { return music_on_; }
  void SetMusicOn(bool on) override {
    music_on_ = on;
    log_.Add("sound.SetMusicOn" + Args({on}));
  }

 private:
  CallLog& log_;
  bool music_on_ = false;
};

class RecordingClick : public ClickActionPerformer {
 public:
  explicit RecordingClick(CallLog& log) : log_(log) {}
  void PerformClickAction() override { log_.Add("click.Perform"); }
  void CancelClickAction() override { order.Action = ClickKind::kNone; }
  void WalkTo(uint16_t x, uint16_t y) override { order = {ClickKind::kWalk, x, y}; }
  bool Walking() const override { return order.Action == ClickKind::kWalk; }
  ClickOrder order;

 private:
  CallLog& log_;
};

// One recording stand-in of every subsystem, sharing one call log.
struct RecordingSubsystems {
  // Must stay the first member: members are built in order of declaration and destroyed in
  // reverse, and every recorder below holds a reference to this log.
  CallLog log;
  RecordingPanel log_on{log, "log_on"}, attributes{log, "attributes"}, items{log, "items"},
      spell_book{log, "spell_book"}, notice{log, "notice"};
  RecordingBottom bottom{log};
  RecordingHelp help{log};
  RecordingManager manager{log};
  RecordingScene scene{log};
  RecordingMenu menu{log};
  RecordingLibraries libraries{log};
  RecordingMap map{log};
  RecordingSound sound{log};
  RecordingClick click{log};

  // The pointers lead into this object, so it must outlive whoever uses them. Their order has to
  // match the fields of Subsystems. A copy of the struct would not do as a second set, since its
  // recorders would still write to the first one's log.
  Subsystems All() {
    return Subsystems{&log_on,  &attributes, &items, &spell_book, &notice, &bottom, &help,
                      &manager, &scene,      &menu,  &libraries,  &map,    &sound,  &click};
  }
};

}  // namespace vh::testing
