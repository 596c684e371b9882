// Object library reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "data/object_data_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vh::TObjectDataList objects;
  objects.LoadFromBytes({data, size});
  (void)objects.IndexOfName("Tree");
  return 0;
}
