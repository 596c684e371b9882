// The animation descriptors 0.atd, 1.atd, 2.atd: string database tables with one row per
// animation: TURN, MOVE, MOVE1, MOVE2, HIT, MAGIC and TURNING in each of the 8 directions.
// A step's frame offsets start one cell back (the character's cell has already changed when
// it starts) and reach the new cell on the last frame.
#include <optional>
#include <string>
#include <vector>

#include "data/string_db.h"
#include "kit/generators.h"
#include "kit/sprite_layout.h"

namespace vh::kit {
namespace {

constexpr int kMaxFrames = 8;  // the header names frames A..H
constexpr int kStepX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kStepY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

struct Timing {
  int turn, move, move1, move2, hit, magic, idle;
};

struct Row {
  std::string action;
  int dir;
  std::vector<int> frames;
  int frame_time;
  bool step;
};

std::string Header() {
  std::string h = "Key,Name,Action,Direction,Frame,FrameTime";
  for (int j = 0; j < kMaxFrames; ++j) {
    const char letter = static_cast<char>('A' + j);
    h += std::string(",") + letter + "F," + letter + "px," + letter + "py";
  }
  return h;
}

std::string Line(int key, const Row& row) {
  const int n = static_cast<int>(row.frames.size());
  std::string line = std::to_string(key) + "," + row.action + "_" + std::to_string(row.dir) + "," +
                     row.action + ",DR_" + std::to_string(row.dir) + "," + std::to_string(n) + "," +
                     std::to_string(row.frame_time);
  for (int j = 0; j < n; ++j) {
    // Offsets from the new cell back towards the old one, shrinking to 0 on the last frame.
    const int px = row.step ? -kStepX[row.dir] * 32 * (n - 1 - j) / n : 0;
    const int py = row.step ? -kStepY[row.dir] * 24 * (n - 1 - j) / n : 0;
    line += "," + std::to_string(BodyImage(row.dir, row.frames[static_cast<size_t>(j)])) + "," +
            std::to_string(px) + "," + std::to_string(py);
  }
  return line;
}

std::vector<uint8_t> Descriptor(const Timing& t, bool with_turning) {
  const std::vector<int> walk = {kWalkFrame, kWalkFrame + 1, kWalkFrame + 2, kWalkFrame + 3,
                                 kWalkFrame, kWalkFrame + 1, kWalkFrame + 2, kWalkFrame + 3};
  const std::vector<int> run = {kRunFrame, kRunFrame + 1, kRunFrame + 2, kRunFrame};
  const std::vector<int> sneak = {kWalkFrame, kWalkFrame + 1, kWalkFrame + 2, kWalkFrame + 3};
  std::vector<std::string> lines = {",Varnholt demo animation set", Header()};
  int key = 1;
  for (int dir = 0; dir < 8; ++dir) {
    std::vector<Row> rows = {
        {"TURN", dir, {kStandFrame}, t.turn, false},
        {"MOVE", dir, walk, t.move, true},
        {"MOVE1", dir, run, t.move1, true},
        {"MOVE2", dir, sneak, t.move2, true},
        {"HIT", dir, {kHitFrame, kHitFrame + 1, kHitFrame + 2, kStandFrame}, t.hit, false},
        {"MAGIC",
         dir,
         {kMagicFrame, kMagicFrame + 1, kMagicFrame + 2, kMagicFrame + 2},
         t.magic,
         false},
    };
    if (with_turning)
      rows.push_back(
          {"TURNING", dir, {kIdleFrame, kIdleFrame + 1, kIdleFrame, kStandFrame}, t.idle, false});
    for (const Row& row : rows) lines.push_back(Line(key++, row));
  }
  std::string error;
  auto bytes = WriteStringDb(lines, &error);
  return bytes ? *bytes : std::vector<uint8_t>{};
}

}  // namespace

void WriteDescriptors(KitContext& kit) {
  // Set 0: people; set 1: quicker creatures; set 2: like set 0 without the idle loop, so that
  // characters stand still on TURN's first frame between actions.
  kit.out.PutData("0.atd", Descriptor({100, 40, 40, 90, 80, 100, 400}, true));
  kit.out.PutData("1.atd", Descriptor({100, 30, 30, 60, 60, 80, 300}, true));
  kit.out.PutData("2.atd", Descriptor({100, 40, 40, 90, 80, 100, 400}, false));
}

}  // namespace vh::kit
