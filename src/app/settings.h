#pragma once
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/user_folders.h"
#include "ui/panels/ini_file.h"

#ifndef VH_UPDATES_DEFAULT
#define VH_UPDATES_DEFAULT 1
#endif

namespace vh {

// What the player sets once and keeps: the window, the scaling and the sound.
struct Settings {
  bool fullscreen = true;
  int scale = 2;  // the window's size as a multiple of 640 x 480, 1..kMaxWindowScale
  Scaling scaling = Scaling::kInteger;
  int effects_volume = 100;  // 0..100
  int music_volume = 70;     // 0..100
  bool music = false;        // the music plays from the start
  // Hand over to the data folder's update programs when update files are present; packages
  // build with it false (VH_UPDATES=OFF), since the system updates an installed client.
  bool updates = VH_UPDATES_DEFAULT != 0;
};

// The settings file, $XDG_CONFIG_HOME/varnholt/settings.ini, section [varnholt]. It is made on
// the first start with a comment over each key; afterwards it is only read, except for the
// keys the client changes itself (fullscreen on Alt+Enter), and then only that key's line
// changes: the player's comments, other keys and keys this version does not know are written
// back as they were.
class SettingsFile {
 public:
  static constexpr const char* kSection = "varnholt";

  explicit SettingsFile(std::string path) : path_(std::move(path)) {}
  // $XDG_CONFIG_HOME/varnholt/settings.ini (~/.config/varnholt/settings.ini); empty when
  // there is no place for it (the defaults serve then).
  static std::string DefaultPath(const Environment& env);

  // Reads the file, or writes it with the defaults when there is none. A value that cannot be
  // read leaves its default and adds a line to warnings naming the key and the value; so does
  // a file that cannot be written.
  void Load(std::vector<std::string>& warnings);
  const Settings& values() const { return values_; }
  const std::string& path() const { return path_; }

  // Stores fullscreen; false (with the reason in error) when the file cannot be written.
  bool SaveFullScreen(bool on, std::string& error);

 private:
  bool Write(std::string& error) const;

  std::string path_;
  IniFile ini_;
  Settings values_;
};

// The text of a new settings file with these values.
std::vector<std::string> NewSettingsLines(const Settings& values);

}  // namespace vh
