// Feeds arbitrary bytes to the string database reader and queries what it found.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "data/string_db.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vh::TStringDb db;
  if (db.LoadFromBytes(std::span(data, size), "fuzz.sdb") != vh::TStringDb::LoadResult::kLoaded) {
    return 0;
  }
  const auto keys = db.Keys();
  const auto fields = db.Fields();
  for (size_t k = 0; k < keys.size() && k < 8; ++k) {
    for (const std::string& f : fields) {
      db.GetField(keys[k], f);
      db.GetFieldInt(keys[k], f);
    }
    db.GetField(keys[k], "no such field");
  }
  db.GetField("no such key", "Name");
  return 0;
}
