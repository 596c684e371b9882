/*
 * Implements the client's subsystem interfaces with methods that do next to nothing, so the main
 * window's logic can run against objects that draw, load and play nothing. NullSubsystems owns the
 * objects, and All hands out pointers to them in the bundle that TFrmZnMain takes. Each pointer in
 * it is set, which matters because the main window calls its parts without null checks. Return
 * values are constants, a visibility flag or an empty text, so callers see an idle scene.
 */
#pragma once
#include "core/subsystems.h"

#include <string>

namespace vh {

// Stand-ins that do nothing, for the parts of the client not built yet. Panels remember only
// whether they are shown.
class NullMessagePanel : public MessagePanel {
 public:
  void ProcessMessage(const TComData&) override {}
  void Show() override { visible_ = true; }
  void Hide() override { visible_ = false; }
  // Callers do branch on this: DrawFrame skips drawing while the notice panel is visible, and
  // OnScrollPage hides what is shown.
  bool Visible() const override { return visible_; }

 private:
  bool visible_ = false;
};

class NullSpellBookPanel : public SpellBookPanel {
 public:
  void ProcessMessage(const TComData&) override {}
  void Show() override { visible_ = true; }
  void Hide() override { visible_ = false; }
  bool Visible() const override { return visible_; }
  // Drops its argument, so the -1 from ResetSession has no effect.
  void SetCurrentSpell(int) override {}

 private:
  bool visible_ = false;
};

class NullBottomPanel : public BottomPanel {
 public:
  void AddChatLine(const std::string&, uint16_t, uint16_t) override {}
  void SetPositionText(const std::string&) override {}
  void SetMapText(const std::string&) override {}
  void SetNetStateText(const std::string&) override {}
  void ShowProfile(const std::string&) override {}
  void ResetPanel() override {}
  void ClearCurrentSpellPicture() override {}
  void Show() override { visible_ = true; }
  void Hide() override { visible_ = false; }
  bool Visible() const override { return visible_; }

 private:
  bool visible_ = false;
};

class NullHelpPanel : public HelpPanel {
 public:
  // Help never counts as visible, so it cannot hold up DrawFrame.
  bool Visible() const override { return false; }
  void Hide() override {}
};

class NullObjectManager : public ObjectManager {
 public:
  void ChangeMap(const std::string&) override {}
  void SetSightMode(int) override {}
  bool AddOwnCharacter(const std::string&, ObjectId, uint16_t, uint16_t, uint16_t,
                       const TAppearance&, const TVisualState&) override {
    return false;
  }
  int ApplyAction(ObjectId, int, const ActionParams&, const TAppearance&, uint16_t, uint16_t,
                  uint16_t) override {
    // The main window ignores this result and goes on to update the position label and chat as
    // usual.
    return -1;
  }
  bool AddCharacter(const std::string&, ObjectId, uint16_t, uint16_t, uint16_t, const TAppearance&,
                    const std::string&, const TVisualState&) override {
    return false;
  }
  bool AddItem(const std::string&, ObjectId, uint16_t, uint16_t, const TAppearance&,
               const std::string&, const TVisualState&) override {
    return false;
  }
  bool AddStandingSpell(ObjectId, uint16_t, const TAppearance&, uint16_t, uint16_t) override {
    return false;
  }
  // Removing and the two calls for NPCs and monsters report true, unlike the other adds, which
  // report false; the main window's handlers use neither.
  bool RemoveById(ObjectId) override { return true; }
  bool AddMovingSpell(ObjectId, uint16_t, uint16_t, const TAppearance&, uint8_t, uint8_t, uint8_t,
                      uint8_t) override {
    return false;
  }
  bool AddNpc(const std::string&, ObjectId, uint16_t, uint16_t, uint16_t, const TAppearance&,
              uint16_t, const std::array<uint8_t, 20>&) override {
    return true;
  }
  bool AddMonster(const std::string&, ObjectId, uint16_t, uint16_t, uint16_t, const TAppearance&,
                  uint16_t, const std::array<uint8_t, 20>&) override {
    return true;
  }
  void Clear() override {}
  // Returns a reference, so the text must be a member; nothing writes it, so Timer1Timer never
  // finds a profile to show.
  const std::string& HoverText() const override { return hover_text_; }
  void ClearHoverText() override {}
  // With UpdateAll, ScrollRunning and Shown all false, the tick draws only when RedrawRequested is
  // set.
  bool UpdateAll(uint32_t) override { return false; }
  void DrawAll() override {}

 private:
  std::string hover_text_;
};

class NullSceneComposer : public SceneComposer {
 public:
  void StopScrollText() override {}
  void StartScrollText(const std::string&) override {}
  bool ScrollRunning() const override { return false; }
  void SetDarkness(int) override {}
  void BeginFrame() override {}
  void FinishFrame() override {}
  void Present() override {}
  void ClearBackground() override {}
};

class NullOverlayMenu : public OverlayMenu {
 public:
  void Hide() override {}
  void ProcessMessage(const TComData&) override {}
  bool Shown() const override { return false; }
};

class NullLibraryLoader : public LibraryLoader {
 public:
  void LoadTileLibrary(const std::string&) override {}
  void LoadObjectLibrary(const std::string&) override {}
};

class NullMapGround : public MapGround {
 public:
  void DrawTiles() override {}
};

class NullSoundSystem : public SoundSystem {
 public:
  void PlayEffect(int) override {}
  void PlayMusic(const TComData&) override {}
};

class NullClickActionPerformer : public ClickActionPerformer {
 public:
  void PerformClickAction() override {}
};

// One null stand-in of every subsystem.
struct NullSubsystems {
  NullMessagePanel log_on, attributes, items, notice;
  NullSpellBookPanel spell_book;
  NullBottomPanel bottom;
  NullHelpPanel help;
  NullObjectManager manager;
  NullSceneComposer scene;
  NullOverlayMenu menu;
  NullLibraryLoader libraries;
  NullMapGround map;
  NullSoundSystem sound;
  NullClickActionPerformer click;

  // The braces fill Subsystems by position, so this order must follow that struct's fields, not
  // the declarations above; items, for one, is followed by spell_book here. The pointers lead into
  // this object, which must therefore outlive every user of the bundle and stay where it is.
  Subsystems All() {
    return Subsystems{&log_on,  &attributes, &items, &spell_book, &notice, &bottom, &help,
                      &manager, &scene,      &menu,  &libraries,  &map,    &sound,  &click};
  }
};

}  // namespace vh
