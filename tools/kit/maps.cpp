// The two maps: the town (64 x 64: roads, a stone square with a well, houses, a lake, trees on
// the edges) and a small field (40 x 30: grass and sand, a pond, a path, rocks and bushes, a
// stone ruin). Together they use every tile set and every map object.
#include <cmath>
#include <string>
#include <vector>

#include "data/map_file.h"
#include "kit/generators.h"
#include "kit/kit_random.h"
#include "kit/paint.h"
#include "kit/town_layout.h"

namespace vh::kit {
namespace {

struct Footprint {
  const char* name;
  int w, h;
};
constexpr Footprint kFootprints[] = {
    {"tree1", 1, 1}, {"tree2", 1, 1},  {"pine", 1, 1},   {"bush", 1, 1},   {"rock1", 1, 1},
    {"rock2", 2, 1}, {"house1", 4, 3}, {"house2", 3, 3}, {"fenceh", 1, 1}, {"fencev", 1, 1},
    {"well", 2, 1},  {"lamp", 1, 1},   {"portal", 1, 1}};

Footprint FootprintOf(std::string_view name) {
  for (const Footprint& f : kFootprints)
    if (name == f.name) return f;
  return {"", 1, 1};
}

// A map under construction: ground sets per cell and the cells taken by objects or kept free.
class MapBuilder {
 public:
  MapBuilder(int w, int h, std::string_view seed) : w_(w), h_(h), rnd_(seed) {
    ground_.assign(static_cast<size_t>(w * h), kGrass);
    taken_.assign(static_cast<size_t>(w * h), 0);
  }
  int W() const { return w_; }
  int H() const { return h_; }
  KitRandom& Rnd() { return rnd_; }

  void Ground(int x, int y, GroundSet set) {
    if (Inside(x, y)) ground_[static_cast<size_t>(y * w_ + x)] = set;
  }
  GroundSet GroundAt(int x, int y) const {
    return Inside(x, y) ? static_cast<GroundSet>(ground_[static_cast<size_t>(y * w_ + x)]) : kWater;
  }
  // Marks a cell as not to be covered by random objects.
  void KeepFree(int x, int y) {
    if (Inside(x, y)) taken_[static_cast<size_t>(y * w_ + x)] = 1;
  }
  bool Free(int x, int y) const {
    return Inside(x, y) && !taken_[static_cast<size_t>(y * w_ + x)] && GroundAt(x, y) != kWater;
  }
  // Places an object whose anchor (bottom-left of its footprint) is (x, y) when every cell
  // of the footprint is free; true when placed.
  bool Place(std::string_view name, int x, int y) {
    const Footprint f = FootprintOf(name);
    for (int i = 0; i < f.h; ++i)
      for (int j = 0; j < f.w; ++j)
        if (!Free(x + j, y - i)) return false;
    for (int i = 0; i < f.h; ++i)
      for (int j = 0; j < f.w; ++j) KeepFree(x + j, y - i);
    TMapObjectPlacement p;
    p.X = x;
    p.Y = y;
    p.SetName(name);
    placements_.push_back(p);
    return true;
  }
  // Scatters objects of the given names over free grass and sand cells with a chance per cell.
  void Scatter(const std::vector<const char*>& names, int per_mille) {
    for (int y = 1; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const int roll = rnd_.Below(1000);
        const GroundSet g = GroundAt(x, y);
        if (roll >= per_mille || (g != kGrass && g != kSand)) continue;
        Place(names[static_cast<size_t>(rnd_.Below(static_cast<int>(names.size())))], x, y);
      }
  }

  TMapFile File() {
    TMapFile file;
    file.Width = w_;
    file.Height = h_;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const GroundSet g = GroundAt(x, y);
        const int tiles = kGroundColumns[g] * kGroundRows[g];
        // Grass variants 7..9 carry flowers: rarer than the plain ones.
        int tile = rnd_.Below(tiles);
        if (g == kGrass && tile >= 7 && rnd_.Below(3) != 0) tile = rnd_.Below(7);
        file.Cells.push_back({kTileGroup, static_cast<uint8_t>(g), static_cast<uint8_t>(tile)});
      }
    file.Placements = placements_;
    return file;
  }

 private:
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  int w_, h_;
  KitRandom rnd_;
  std::vector<uint8_t> ground_;
  std::vector<uint8_t> taken_;
  std::vector<TMapObjectPlacement> placements_;
};

bool InEllipse(int x, int y, double cx, double cy, double rx, double ry) {
  const double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

void Pond(MapBuilder& m, double cx, double cy, double rx, double ry) {
  for (int y = 0; y < m.H(); ++y)
    for (int x = 0; x < m.W(); ++x) {
      if (InEllipse(x, y, cx, cy, rx, ry))
        m.Ground(x, y, kWater);
      else if (InEllipse(x, y, cx, cy, rx + 1.5, ry + 1.5))
        m.Ground(x, y, kSand);
    }
}

// The portal on its cell, with the cells around it kept free so that it can be reached.
void Portal(MapBuilder& m, int x, int y) {
  m.Place("portal", x, y);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) m.KeepFree(x + dx, y + dy);
}

TMapFile Town() {
  MapBuilder m(kTownWidth, kTownHeight, "town");
  Pond(m, kLakeCenterX, kLakeCenterY, kLakeRadiusX, kLakeRadiusY);
  for (int i = 0; i < kTownWidth; ++i)
    for (int k = 0; k < 2; ++k) {
      m.Ground(i, kRoadRow + k, kDirt);
      m.KeepFree(i, kRoadRow + k);
      m.Ground(kRoadColumn + k, i, kDirt);
      m.KeepFree(kRoadColumn + k, i);
    }
  for (int y = kSquareY0; y < kSquareY1; ++y)
    for (int x = kSquareX0; x < kSquareX1; ++x) m.Ground(x, y, kStone);
  m.Place("well", kWellX, kWellY);
  for (int y = kSquareY0; y < kSquareY1; ++y)
    for (int x = kSquareX0; x < kSquareX1; ++x) m.KeepFree(x, y);
  // Lamps stand just outside the square's corners.
  for (auto [x, y] : {std::pair{kSquareX0 - 1, kSquareY0 - 1},
                      {kSquareX1, kSquareY0 - 1},
                      {kSquareX0 - 1, kSquareY1},
                      {kSquareX1, kSquareY1}})
    m.Place("lamp", x, y);
  Portal(m, kTownPortalX, kTownPortalY);
  // Houses around the square, each with a strip of fence beside it and a free cell before
  // its door.
  m.Place("house1", kHouseX, kHouseY);
  m.Place("house2", 40, 24);
  m.Place("house2", 21, 44);
  m.Place("house1", 40, 44);
  for (int x = 14; x < 20; ++x) m.Place("fenceh", x, kHouseY);
  for (int x = 44; x < 50; ++x) m.Place("fenceh", x, 44);
  for (int y = 38; y < 44; ++y) m.Place("fencev", 19, y);
  // Trees line the edges of the town, two rows deep, with gaps where the roads leave.
  for (int i = 0; i < kTownWidth; ++i) {
    const char* a = (i % 3 == 0) ? "pine" : (i % 3 == 1 ? "tree1" : "tree2");
    const char* b = (i % 2 == 0) ? "tree2" : "pine";
    m.Place(a, i, 0);
    m.Place(b, i, 1);
    m.Place(a, i, kTownHeight - 1);
    m.Place(b, kTownWidth - 1, i);
    m.Place(a, 0, i);
  }
  // Sand patches and a scatter of trees, bushes and rocks on the grass.
  for (int y = 0; y < kTownHeight; ++y)
    for (int x = 0; x < kTownWidth; ++x)
      if (m.GroundAt(x, y) == kGrass && ValueNoise(7, x, y, 6) > 0.78) m.Ground(x, y, kSand);
  // Keep the cells around the start and the square's edges free for walking.
  for (int y = kStartY - 1; y <= kStartY + 1; ++y)
    for (int x = kStartX - 1; x <= kStartX + 1; ++x) m.KeepFree(x, y);
  m.Scatter({"tree1", "tree2", "pine", "bush", "bush", "rock1", "rock2"}, 45);
  return m.File();
}

TMapFile Field() {
  MapBuilder m(kFieldWidth, kFieldHeight, "field");
  for (int y = 0; y < kFieldHeight; ++y)
    for (int x = 0; x < kFieldWidth; ++x)
      if (ValueNoise(9, x, y, 5) > 0.66) m.Ground(x, y, kSand);
  Pond(m, kPondCenterX, kPondCenterY, kPondRadiusX, kPondRadiusY);
  for (int x = 0; x < kFieldWidth; ++x) {
    const int y = 6 + static_cast<int>(std::lround(2 * std::sin(x * 0.3)));
    m.Ground(x, y, kDirt);
    m.KeepFree(x, y);
  }
  Portal(m, kFieldPortalX, kFieldPortalY);
  for (int y = 20; y < 24; ++y)
    for (int x = 29; x < 34; ++x) m.Ground(x, y, kStone);
  m.Place("rock2", 29, 20);
  m.Place("rock1", 33, 20);
  m.Place("lamp", 31, 23);
  m.Place("fencev", 28, 22);
  m.Place("fenceh", 30, 24);
  m.Place("house2", 4, 26);
  m.Place("well", 8, 26);
  m.Place("house1", 33, 14);
  m.Scatter({"rock1", "rock2", "bush", "bush", "tree2", "tree1", "pine"}, 70);
  return m.File();
}

}  // namespace

void WriteMaps(KitContext& kit) {
  kit.out.PutData("map\\Town.map", WriteMapFile(Town()));
  kit.out.PutData("map\\Field.map", WriteMapFile(Field()));
}

}  // namespace vh::kit
