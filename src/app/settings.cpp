#include "app/settings.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace vh {
namespace {

const char* YesNo(bool on) {
  return on ? "true" : "false";
}

// The match is exact and minds upper and lower case: "yes" gives true, while "Yes" gives nullopt,
// which Load reports as a bad value.
std::optional<bool> ParseBool(const std::string& text) {
  for (const char* yes : {"true", "on", "yes", "1"})
    if (text == yes) return true;
  for (const char* no : {"false", "off", "no", "0"})
    if (text == no) return false;
  return std::nullopt;
}

// The whole text must be one number within low..high. "12x" fails because parsing stops before the
// end, and " 5" or "+5" fails because from_chars skips no spaces and takes no plus sign. A number
// too large for int comes back as an error in result.ec.
std::optional<int> ParseInt(const std::string& text, int low, int high) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

// An empty file gives no lines but sets exists to true; a file that cannot be opened sets it to
// false, and Load then treats it as missing.
std::vector<std::string> ReadLines(const std::string& path, bool& exists) {
  std::ifstream file(path, std::ios::binary);
  exists = static_cast<bool>(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    // Without this, a file with Windows line ends would give values such as "true\r", which
    // ParseBool does not accept. Write ends each line with a bare newline, so such a file changes
    // its line ends at the next save.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

std::string SettingsFile::DefaultPath(const Environment& env) {
  const std::string config = ConfigHome(env);
  return config.empty() ? std::string() : config + "/varnholt/settings.ini";
}

std::vector<std::string> NewSettingsLines(const Settings& v) {
  return {
      "# Settings of the Varnholt client. Lines starting with # are comments; keys this version",
      "# does not know are kept. Options on the command line win over this file.",
      "[varnholt]",
      "# Start full screen (true) or in a window (false). Alt+Enter switches and is remembered",
      "# here.",
      std::string("fullscreen=") + YesNo(v.fullscreen),
      "# The window's size as a whole multiple of 640 x 480: 2 opens a 1280 x 960 window (less",
      "# when the desktop is smaller). 1 to 8.",
      "scale=" + std::to_string(v.scale),
      "# How the picture fills a full screen or a resized window: integer (whole multiples,",
      "# black borders), aspect (as large as fits, the aspect kept) or stretch (the whole",
      "# window). Pixels are never smoothed.",
      std::string("scaling=") + ScalingName(v.scaling),
      "# Loudness of the sound effects and of the music, 0 (silent) to 100.",
      "effects_volume=" + std::to_string(v.effects_volume),
      "music_volume=" + std::to_string(v.music_volume),
      "# Music from the start (true), or only once switched on in the game (false).",
      std::string("music=") + YesNo(v.music),
      "# Start the update programs of the data folder (Patcher.exe, Changer.exe) when update",
      "# files are present (true), or never (false, as for a client installed by a package).",
      "# A program that another user could have changed is never started.",
      std::string("updates=") + YesNo(v.updates),
  };
}

void SettingsFile::Load(std::vector<std::string>& warnings) {
  if (path_.empty()) {
    values_ = Settings();
    warnings.push_back("no place for the settings file (neither XDG_CONFIG_HOME nor HOME is set)");
    return;
  }
  bool exists = false;
  std::vector<std::string> lines = ReadLines(path_, exists);
  values_ = Settings();
  if (!exists) {
    ini_ = IniFile(NewSettingsLines(values_));
    std::string error;
    if (!Write(error)) warnings.push_back("cannot write " + path_ + ": " + error);
    return;
  }
  ini_ = IniFile(std::move(lines));
  auto bad = [&](const char* key, const std::string& value, const char* expected) {
    warnings.push_back(path_ + ": " + key + "=" + value + " is not " + expected +
                       "; the default is used");
  };
  auto read_bool = [&](const char* key, bool& out) {
    if (auto text = ini_.Read(kSection, key)) {
      if (auto value = ParseBool(*text)) {
        out = *value;
      } else {
        bad(key, *text, "true or false");
      }
    }
  };
  auto read_int = [&](const char* key, int low, int high, int& out) {
    if (auto text = ini_.Read(kSection, key)) {
      if (auto value = ParseInt(*text, low, high)) {
        out = *value;
      } else {
        bad(key, *text, ("a number " + std::to_string(low) + ".." + std::to_string(high)).c_str());
      }
    }
  };
  read_bool("fullscreen", values_.fullscreen);
  read_int("scale", 1, kMaxWindowScale, values_.scale);
  if (auto text = ini_.Read(kSection, "scaling")) {
    if (auto mode = ScalingFromName(*text)) {
      values_.scaling = *mode;
    } else {
      bad("scaling", *text, "integer, aspect or stretch");
    }
  }
  read_int("effects_volume", 0, 100, values_.effects_volume);
  read_int("music_volume", 0, 100, values_.music_volume);
  read_bool("music", values_.music);
  read_bool("updates", values_.updates);
}

// The value and the ini line change before the write, so after a failure the new choice still
// holds in memory and goes out with the next successful save.
bool SettingsFile::SaveFullScreen(bool on, std::string& error) {
  values_.fullscreen = on;
  ini_.WriteString(kSection, "fullscreen", YesNo(on));
  return Write(error);
}

bool SettingsFile::Write(std::string& error) const {
  if (path_.empty()) {
    error = "no place for the settings file";
    return false;
  }
  const std::filesystem::path path(path_);
  if (!MakeFolders(path.parent_path().string(), error)) return false;
  // A new file under another name, then renamed over the old one: an interrupted write never
  // leaves a half file behind.
  const std::string temporary = path_ + ".new";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    for (const std::string& line : ini_.lines()) file << line << '\n';
    // The stream buffers its output, so an error such as a full disk may show only once the buffer
    // is pushed out. The flush has to come before the check.
    file.flush();
    if (!file) {
      error = "cannot write " + temporary;
      std::remove(temporary.c_str());
      return false;
    }
  }
  std::error_code ec;
  // The stream was closed at the end of the block above, so the file is complete here. It lies in
  // the same folder as the target, which lets rename replace the old file in one step.
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    error = ec.message();
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace vh
