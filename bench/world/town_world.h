#pragma once
// The demo town at its busiest: the kit's data set (written to a scratch folder and read back
// into memory), the town's own residents where the server places them, 50 players in the six
// bodies of the data set walking about the square, 24 items dropped on the ground, a standing
// fire pillar and 12 fire bolts and ice shards in flight, at night (darkness level 7). One frame
// can be drawn through a DrawList, which records it for replaying elsewhere; every other frame
// draws straight into the scene, as the client does.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/map.h"
#include "data/memory_file_source.h"
#include "data/object_data_list.h"
#include "data/tile_data_list.h"
#include "draw_list.h"
#include "gfx/dark_tables.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_random.h"
#include "platform/fake/recording_dialogs.h"
#include "scene/animater.h"
#include "scene/back_screen.h"
#include "scene/char_imager.h"
#include "text/hangul.h"
#include "world/world_context.h"
#include "world/zn_manager.h"

namespace vh {
class TZnChar;
}

namespace vh::bench {

inline constexpr int kTownPlayers = 50;
inline constexpr int kTownItems = 24;
inline constexpr int kTownMissiles = 12;
inline constexpr int kTownDarkness = 7;

class TownWorld {
 public:
  // error is empty when the data set was written and read back.
  explicit TownWorld(std::string& error);

  // One 50 ms tick of the world: idle players take a step, spent missiles are replaced, every
  // object updates.
  void Tick();
  // The whole frame: ground, objects in painter's order, darkness, decorations, hand-over to
  // the 640 x 480 screen.
  void Frame();
  // Frame, with every drawing recorded in Canvas().
  void RecordFrame();

  TBackScreen& Scene() { return scene_; }
  DrawList& Canvas() { return canvas_; }
  const std::vector<uint16_t>& Screen() const { return screen_; }
  const DarkTables& Tables() const { return tables_; }
  size_t ObjectCount() const { return manager_->Objects().size(); }

 private:
  void Populate();
  void Launch();

  MemoryFileSource files_;
  RecordingDialogs dialogs_;
  FakeClock clock_{1000};
  FakeRandom random_{7};
  DarkTables tables_;
  THangul hangul_;
  TBackScreen scene_{hangul_, tables_};
  DrawList canvas_{scene_};
  std::unique_ptr<TAnimater> animater_;
  std::unique_ptr<TCharImager> imager_;
  TTileDataList tiles_;
  TObjectDataList objects_;
  std::unique_ptr<TMap> map_;
  // Made again in place to switch the canvas between the scene and the recorder.
  std::optional<WorldContext> context_;
  std::unique_ptr<TZnManager> manager_;
  std::vector<TZnChar*> walkers_;
  std::vector<uint16_t> screen_ = std::vector<uint16_t>(640 * 480);
  int launched_ = 0;
};

}  // namespace vh::bench
