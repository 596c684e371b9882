// Runs a fuzz target over files, without libFuzzer: the test build (GCC with ASan and UBSan)
// links this main to every target so that its seeds and the inputs it once crashed on are
// replayed by the test suite.
//
//   NAME SEEDS [MORE...]   every file in each folder (not recursing), and files named directly
//
// The first folder must exist and hold at least one file (every target has seeds); the others
// may be missing (a target with no regressions yet). Exit status 0 when every input ran.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

bool ReadFile(const fs::path& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The files to run for one argument, sorted so that runs are repeatable.
std::vector<fs::path> FilesOf(const fs::path& path) {
  std::vector<fs::path> files;
  std::error_code error;
  if (fs::is_regular_file(path, error)) {
    files.push_back(path);
  } else if (fs::is_directory(path, error)) {
    for (const fs::directory_entry& entry : fs::directory_iterator(path, error))
      if (entry.is_regular_file(error)) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SEEDS [MORE...]\n", argv[0]);
    return 2;
  }
  size_t total = 0;
  std::vector<uint8_t> bytes;
  for (int a = 1; a < argc; ++a) {
    const std::vector<fs::path> files = FilesOf(argv[a]);
    if (a == 1 && files.empty()) {
      std::fprintf(stderr, "%s: no seed files in %s\n", argv[0], argv[a]);
      return 1;
    }
    for (const fs::path& file : files) {
      if (!ReadFile(file, bytes)) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], file.c_str());
        return 1;
      }
      // A copy of exactly the file's size, so that a read past the input is caught. An empty
      // file is passed as a valid pointer with size 0, as libFuzzer does.
      std::vector<uint8_t> input(bytes);
      static uint8_t empty = 0;
      LLVMFuzzerTestOneInput(input.empty() ? &empty : input.data(), input.size());
      ++total;
    }
    std::printf("%s: %zu inputs from %s\n", argv[0], files.size(), argv[a]);
  }
  std::printf("%s: %zu inputs ran\n", argv[0], total);
  return 0;
}
