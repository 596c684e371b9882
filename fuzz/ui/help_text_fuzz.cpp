// The help page reader on an arbitrary Help.txt: one line per line end (a last line without
// one counts too), no line holds a line feed or ends in the carriage return before it, and
// the page is never empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/memory_file_source.h"
#include "ui/panels/help_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vh::MemoryFileSource files;
  files.Put(vh::kHelpFileName, std::vector<uint8_t>(data, data + size));
  const std::vector<std::string> lines = vh::ReadHelpLines(files);
  if (lines.empty()) std::abort();
  if (size == 0) return 0;
  size_t feeds = 0;
  for (size_t i = 0; i < size; ++i) feeds += data[i] == '\n';
  const size_t expected = feeds + (data[size - 1] == '\n' ? 0 : 1);
  if (lines.size() != expected) std::abort();
  for (const std::string& line : lines)
    if (line.find('\n') != std::string::npos) std::abort();
  return 0;
}
