// The settings file on arbitrary bytes: every value comes out in its range, and storing the
// full-screen switch changes only that key, so that reading the file again gives the same
// values with the switch as stored.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/settings.h"

namespace {

const std::string& FilePath() {
  static const std::string path = [] {
    static char dir[] = "/tmp/settings-fuzz-XXXXXX";
    if (mkdtemp(dir) == nullptr) std::abort();
    std::atexit([] {
      std::remove((std::string(dir) + "/settings.ini").c_str());
      std::remove((std::string(dir) + "/settings.ini.new").c_str());
      rmdir(dir);
    });
    return std::string(dir) + "/settings.ini";
  }();
  return path;
}

bool InRange(const vh::Settings& s) {
  return s.scale >= 1 && s.scale <= vh::kMaxWindowScale && s.effects_volume >= 0 &&
         s.effects_volume <= 100 && s.music_volume >= 0 && s.music_volume <= 100;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = FilePath();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);

  std::vector<std::string> warnings;
  vh::SettingsFile file(path);
  file.Load(warnings);
  const vh::Settings first = file.values();
  if (!InRange(first)) std::abort();
  std::string error;
  if (!file.SaveFullScreen(!first.fullscreen, error)) return 0;

  vh::SettingsFile again(path);
  again.Load(warnings);
  const vh::Settings second = again.values();
  if (second.fullscreen != !first.fullscreen || second.scale != first.scale ||
      second.scaling != first.scaling || second.effects_volume != first.effects_volume ||
      second.music_volume != first.music_volume || second.music != first.music)
    std::abort();
  return 0;
}
