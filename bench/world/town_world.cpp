#include "town_world.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/dark_table_file.h"
#include "kit/kit.h"
#include "kit/sprite_layout.h"
#include "kit/town_layout.h"
#include "world/zn_char.h"

namespace vh::bench {
namespace {

namespace fs = std::filesystem;

// Writes the demo data set into a scratch folder, takes every file into files under its
// client name ("sprite\e001.atz") and removes the folder again.
std::string LoadDataSet(MemoryFileSource& files) {
  std::string pattern = (fs::temp_directory_path() / "vh-town-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return "cannot make a scratch folder";
  const fs::path root(pattern);
  kit::KitOptions options;
  options.out_dir = (root / "data").string();
  options.assets_dir = (root / "assets").string();
  kit::KitReport report;
  std::string error;
  if (kit::GenerateDataSet(options, report, error)) {
    for (const auto& entry : fs::recursive_directory_iterator(options.out_dir)) {
      if (!entry.is_regular_file()) continue;
      std::string name = fs::relative(entry.path(), options.out_dir).generic_string();
      for (char& c : name) c = c == '/' ? '\\' : c;
      std::ifstream in(entry.path(), std::ios::binary);
      files.Put(name, std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
    }
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  return error;
}

std::vector<std::string> SpriteNames(const MemoryFileSource& files) {
  std::vector<std::string> names;
  for (const char* family : {"e", "m", "n", "o"})
    for (int n = 1; n <= kit::kEffectCount; ++n) {
      const std::string name = family + std::string(n < 10 ? "00" : "0") + std::to_string(n);
      if (files.ReadWhole("sprite\\" + name + ".atz")) names.push_back(name + ".atz");
    }
  for (const auto& parts : kit::kBodyParts) {
    std::string name;
    for (uint8_t p : parts) name += std::to_string(p);
    names.push_back(name + ".atz");
  }
  names.push_back("none.atz");
  return names;
}

TAppearance Body(int body) {
  TAppearance look;
  const auto& parts = kit::kBodyParts[body % std::size(kit::kBodyParts)];
  std::copy(std::begin(parts), std::end(parts), look.Parts.begin());
  return look;
}

TAppearance Sprite(uint8_t kind, uint8_t number) {
  TAppearance look;
  look.SpriteKind = kind;
  look.SpriteNumber = number;
  return look;
}

// The frame ranges a creature facing dir loops, as the server sends them.
std::array<uint8_t, 20> CreatureTable(int dir) {
  std::array<uint8_t, 20> table{};
  const int ranges[5][2] = {{11, 2}, {1, 4}, {5, 3}, {8, 3}, {13, 3}};
  for (int n = 0; n < 10; ++n) {
    table[static_cast<size_t>(2 * n)] =
        static_cast<uint8_t>((dir & 7) * 16 + (n < 5 ? ranges[n][0] : 0));
    table[static_cast<size_t>(2 * n + 1)] = static_cast<uint8_t>(n < 5 ? ranges[n][1] : 1);
  }
  return table;
}

}  // namespace

TownWorld::TownWorld(std::string& error) {
  error = LoadDataSet(files_);
  if (!error.empty()) return;
  LoadDarkTables(tables_, files_, dialogs_);
  scene_.Create(files_, dialogs_);
  scene_.SetDarkness(kTownDarkness);
  animater_ = std::make_unique<TAnimater>(files_, &dialogs_);
  const std::vector<std::string> sprites = SpriteNames(files_);
  imager_ = std::make_unique<TCharImager>(files_, sprites, clock_, &dialogs_);
  tiles_.LoadFromFile(files_, kDefaultTileLibrary, &dialogs_);
  objects_.LoadFromFile(files_, kDefaultObjectLibrary, &dialogs_);
  map_ = std::make_unique<TMap>(tiles_, objects_, files_, &dialogs_);
  context_.emplace(
      WorldContext{*imager_, *animater_, scene_, clock_, random_, map_.get(), &objects_});
  manager_ = std::make_unique<TZnManager>(*context_);
  manager_->ChangeMap("map\\Town.map");
  manager_->SetSightMode(1);
  Populate();
  if (!dialogs_.boxes().empty()) error = "the data set did not load cleanly";
}

void TownWorld::Populate() {
  TZnManager& m = *manager_;
  m.AddOwnCharacter("Me", 1, 4, kit::kStartX, kit::kStartY, Body(0), {});
  // The town's residents where the server places them.
  m.AddCharacter("Aldren", 10, 4, 30, 34, Body(1), "Aldren", {});
  m.AddCharacter("Brisa", 11, 2, 36, 30, Body(3), "Brisa", {});
  m.AddCharacter("Corvin", 12, 6, 27, 35, Body(2), "Corvin", {});
  m.AddCharacter("Guard", 13, 0, 37, 33, Sprite(1, 1), "Guard", {});
  m.AddCharacter("Mage", 14, 4, 34, 27, Sprite(1, 2), "Mage", {});
  m.AddNpc("Villager", 15, 4, 28, 30, Sprite(10, 1), 180, CreatureTable(4));
  m.AddNpc("Merchant", 16, 4, 36, 27, Sprite(10, 2), 200, CreatureTable(4));
  m.AddMonster("Slime", 17, 4, 40, 38, Sprite(11, 1), 160, CreatureTable(4));
  m.AddMonster("Wolf", 18, 4, 25, 38, Sprite(11, 2), 140, CreatureTable(4));
  m.AddMonster("Ghost", 19, 4, 38, 23, Sprite(11, 3), 220, CreatureTable(4));
  const uint8_t item_images[] = {1, 2, 3, 5, 7};
  const uint16_t item_cells[][2] = {{34, 35}, {32, 30}, {31, 36}, {29, 32}, {35, 31}};
  for (int i = 0; i < 5; ++i)
    m.AddItem("item", 20 + static_cast<ObjectId>(i), item_cells[i][0], item_cells[i][1],
              Sprite(2, item_images[i]), "item", {});
  TAppearance pillar;
  pillar.SpriteKind = 4;
  pillar.SpriteNumber = kit::kFirePillar;
  pillar.SpellSpan = 1;
  m.AddStandingSpell(30, 2, pillar, 36, 36);
  // Players about the square and the roads, and what they dropped.
  for (int i = 0; i < kTownPlayers; ++i) {
    const auto x = static_cast<uint16_t>(22 + i * 7 % 22);
    const auto y = static_cast<uint16_t>(26 + i * 3 % 14);
    const auto id = static_cast<ObjectId>(1000 + i);
    m.AddCharacter("p" + std::to_string(i), id, static_cast<uint16_t>(i % 8), x, y, Body(i),
                   "player", {});
    walkers_.push_back(static_cast<TZnChar*>(m.FindById(id)));
  }
  for (int i = 0; i < kTownItems - 5; ++i)
    m.AddItem("drop", 2000 + static_cast<ObjectId>(i), static_cast<uint16_t>(23 + i * 5 % 20),
              static_cast<uint16_t>(27 + i * 7 % 12),
              Sprite(2, item_images[static_cast<size_t>(i) % std::size(item_images)]), "drop", {});
  Launch();
}

void TownWorld::Launch() {
  int flying = 0;
  for (const auto& o : manager_->Objects()) flying += o->ObjectKind() == kKindCurveMagic ? 1 : 0;
  for (; flying < kTownMissiles; ++flying, ++launched_) {
    TAppearance look;
    look.SpriteKind = 4;
    look.Parts[1] = kit::kLaunchSwirl;
    look.Parts[2] = launched_ % 2 == 0 ? kit::kFireBolt : kit::kIceShard;
    look.Parts[3] = kit::kExplosion;
    const TZnChar* caster = walkers_[static_cast<size_t>(launched_ * 7) % walkers_.size()];
    const TZnChar* target = walkers_[static_cast<size_t>(launched_ * 13 + 5) % walkers_.size()];
    manager_->AddMovingSpell(caster->Id(), static_cast<uint16_t>(target->X()),
                             static_cast<uint16_t>(target->Y()), look, launched_ % 4 == 3 ? 2 : 0,
                             12, 5, 18);
  }
}

void TownWorld::Tick() {
  clock_.Advance(50);
  for (TZnChar* c : walkers_) {
    if (c->CurrentAnimation() != nullptr) continue;
    const uint16_t dir = static_cast<uint16_t>(((c->X() + c->Y()) & 1) == 0 ? 2 : 6);
    c->ApplyAction(kActionStep, dir, false, {}, {}, static_cast<uint16_t>(c->X()),
                   static_cast<uint16_t>(c->Y()));
  }
  Launch();
  manager_->UpdateAll(clock_.Now());
}

void TownWorld::RecordFrame() {
  context_.emplace(
      WorldContext{*imager_, *animater_, canvas_, clock_, random_, map_.get(), &objects_});
  canvas_.Record(true);
  scene_.BeginFrame();
  map_->DrawTiles(canvas_);
  manager_->DrawAll();
  scene_.FinishFrame();
  scene_.Present(screen_);
  canvas_.Record(false);
  context_.emplace(
      WorldContext{*imager_, *animater_, scene_, clock_, random_, map_.get(), &objects_});
}

void TownWorld::Frame() {
  scene_.BeginFrame();
  map_->DrawTiles(scene_);
  manager_->DrawAll();
  scene_.FinishFrame();
  scene_.Present(screen_);
}

}  // namespace vh::bench
