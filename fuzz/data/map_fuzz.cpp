// Map reader on arbitrary bytes, with small tile and object libraries so that cells resolve,
// footprints are stamped and the ground is drawn.
#include <cstddef>
#include <cstdint>

#include "data/map.h"
#include "data/memory_file_source.h"
#include "data/object_data_list.h"
#include "data/sprite_sink.h"
#include "data/tile_data_list.h"

namespace {

class NullSink : public vh::SpriteSink {
 public:
  void DrawSprite(int32_t, int32_t, const vh::TOrv2Image* image, bool, int32_t) override {
    if (image != nullptr) sum_ += image->Pixel(0, 0);
  }
  uint32_t sum_ = 0;
};

struct Libraries {
  Libraries() {
    tiles.Add(vh::NewTileSet(0, 0, 2, 2, 32, 24));
    tiles.Add(vh::NewTileSet(1, 0, 5, 5, 32, 24));
    tiles.GetSet(1)->Attributes[7] = 1;
    auto tree = vh::NewObjectData("tree", 3, 4, 8, 8, 0, 0);
    tree->Mask.assign(12, 1);
    objects.Add(std::move(tree));
  }
  vh::TTileDataList tiles;
  vh::TObjectDataList objects;
  vh::MemoryFileSource files;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Libraries libs;
  // One map for all runs (a fresh one per run costs more than the load); each run loads into
  // slot 0 over what the last run left, as a reload in the client does.
  static vh::TMap map(libs.tiles, libs.objects, libs.files, nullptr);
  map.LoadSlot(0, {data, size});
  NullSink sink;
  map.SetCenter(size % 300, (size / 3) % 300);
  map.DrawTiles(sink);
  for (int32_t y = -1; y <= 256; y += 37)
    for (int32_t x = -1; x <= 256; x += 29) (void)(map.IsWalkable(x, y) + map.IsSeeThrough(x, y));
  return 0;
}
