#include "library_changes.h"

namespace vh::seeds {
namespace {

// The data set's libraries in turn, then names a hostile server might send.
const char* const kLibraryChanges[] = {"qdtil.til,qdobj2.obj",
                                       "qdtil2.til,qdobj2.obj",
                                       "QDTIL.TIL,qdobj.obj",
                                       ",qdobj2.obj",
                                       "qdtil2.til,",
                                       "../qdtil.til,/etc/passwd",
                                       "map,map",
                                       "Han.Fnt,ect.atz"};
const char* const kLibraryFiles[] = {"qdtil.til", "qdtil2.til", "qdobj.obj", "qdobj2.obj"};

}  // namespace

std::vector<uint8_t> LibraryChange(const std::string& names) {
  std::vector<uint8_t> m = {53, static_cast<uint8_t>(names.size()),
                            static_cast<uint8_t>(names.size() >> 8)};
  m.insert(m.end(), names.begin(), names.end());
  return m;
}

std::vector<std::vector<uint8_t>> WithLibraryChanges(
    const std::vector<std::vector<uint8_t>>& messages) {
  std::vector<std::vector<uint8_t>> chosen;
  size_t i = 0;
  for (; i < messages.size(); ++i) {
    chosen.push_back(messages[i]);
    if (!messages[i].empty() && messages[i][0] == 27) break;
  }
  for (const char* names : kLibraryChanges) {
    chosen.push_back(LibraryChange(names));
    for (size_t k = 0; k < 4 && ++i < messages.size(); ++k) chosen.push_back(messages[i]);
  }
  return chosen;
}

std::string LibraryChangeDictionary(
    const std::function<std::string(const std::vector<uint8_t>&)>& escape) {
  std::string lines = "# Library changes with the data set's file names.\n";
  int n = 0;
  for (const char* names : kLibraryChanges)
    lines += "library" + std::to_string(n++) + "=\"" + escape(LibraryChange(names)) + "\"\n";
  n = 0;
  for (const char* name : kLibraryFiles)
    lines += "library_name" + std::to_string(n++) + "=\"" + name + "\"\n";
  return lines;
}

}  // namespace vh::seeds
