#include "app/command_line.h"
#include "app/data_location.h"
#include "app/game_client.h"
#include "app/lone_message_box.h"
#include "app/settings.h"
#include "platform/data_folder.h"
#include "platform/log.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/user_folders.h"
#include "ports/program_state.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  const vh::CommandLine line =
      vh::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.error.empty()) {
    std::fprintf(stderr, "varnholt: %s\n%s", line.error.c_str(), vh::UsageText());
    return vh::kExitUsage;
  }
  if (line.help) {
    std::fputs(vh::UsageText(), stdout);
    return 0;
  }
  if (line.version) {
    std::printf("varnholt %s\n", VH_VERSION);
    return 0;
  }
  vh::SetVerboseLogging(line.verbose);
  const vh::Environment env = vh::ProcessEnvironment();

  // The settings file, then the command line over it.
  vh::SettingsFile settings(vh::SettingsFile::DefaultPath(env));
  std::vector<std::string> warnings;
  settings.Load(warnings);
  for (const std::string& warning : warnings)
    vh::Log(vh::LogLevel::kWarning, "%s", warning.c_str());
  vh::Log(vh::LogLevel::kInfo, "settings: %s", settings.path().c_str());
  const vh::Settings chosen = vh::WithCommandLine(settings.values(), line);

  const vh::DataLocation data = vh::FindDataFolder(line.data_dir, env);
  vh::Log(vh::LogLevel::kInfo, "data folder: %s (from %s)", data.path.c_str(),
          data.found_by.c_str());

  vh::SdlOptions sdl;
  sdl.full_screen = chosen.fullscreen;
  sdl.window_scale = chosen.scale;
  sdl.scaling = chosen.scaling;
  std::unique_ptr<vh::Platform> platform = vh::CreateSdlPlatform(sdl);
  if (!platform) return vh::kExitFailure;

  // A folder without any of the game's files gets one box instead of one for every file.
  vh::DataFolder folder(data.path);
  if (!vh::IsFolder(data.path) || !vh::HoldsGameFiles(folder)) {
    vh::ShowLoneMessageBox(*platform, "Varnholt", vh::NoDataText(data.path));
    return vh::kExitNoData;
  }

  vh::GameOptions options;
  options.client.server = line.server;
  options.client.trace = line.trace;
  options.client.record_file = line.record_file;
  options.client.verbose = line.verbose;
  options.client.updates = chosen.updates;
  options.effects_volume = chosen.effects_volume;
  options.music_volume = chosen.music_volume;
  options.music = chosen.music;
  if (const std::string pictures = vh::PicturesFolder(env); !pictures.empty())
    options.screenshot_folder = pictures + "/varnholt";
  options.client.full_screen_changed = [&settings](bool full_screen) {
    std::string error;
    if (!settings.SaveFullScreen(full_screen, error))
      vh::Log(vh::LogLevel::kWarning, "cannot write %s: %s", settings.path().c_str(),
              error.c_str());
  };
  vh::GameClient client(*platform, folder, options);
  return client.Run();
}
