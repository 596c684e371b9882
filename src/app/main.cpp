#include "app/command_line.h"
#include "app/game_client.h"
#include "platform/data_folder.h"
#include "platform/sdl/sdl_platform.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  vh::CommandLine line = vh::ParseCommandLine(args);
  if (!line.error.empty()) {
    std::fprintf(stderr, "varnholt: %s\n%s", line.error.c_str(), vh::UsageText());
    return 2;
  }
  if (line.help) {
    std::fputs(vh::UsageText(), stdout);
    return 0;
  }
  if (line.version) {
    std::printf("varnholt %s\n", VH_VERSION);
    return 0;
  }
  struct stat info {};
  if (stat(line.data_dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    std::fprintf(stderr, "varnholt: data folder %s not found\n", line.data_dir.c_str());
    return 1;
  }

  vh::SdlOptions sdl;
  sdl.full_screen = !line.window;
  std::unique_ptr<vh::Platform> platform = vh::CreateSdlPlatform(sdl);
  if (!platform) return 1;

  vh::DataFolder folder(line.data_dir);
  vh::GameOptions options;
  options.client.server = line.server;
  options.client.trace = line.trace;
  options.client.verbose = line.verbose;
  vh::GameClient client(*platform, folder, options);
  return client.Run();
}
