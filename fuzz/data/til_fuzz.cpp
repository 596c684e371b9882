// Tile library reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "data/tile_data_list.h"

// Loads the input as a tile library and, if it yields set 0, looks up attribute 3.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vh::TTileDataList tiles;
  tiles.LoadFromBytes({data, size});
  if (const vh::TTileSet* set = tiles.GetSet(0)) (void)set->Attribute(3);
  return 0;
}
