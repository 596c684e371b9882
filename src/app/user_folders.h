#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vh {

// The process environment as the folder lookups see it; tests hand in their own.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;
Environment ProcessEnvironment();

// The desktop's base folders (the XDG base directory rules): a variable that is unset, empty
// or not an absolute path counts as absent and its default is used.
std::string ConfigHome(const Environment& env);  // $XDG_CONFIG_HOME, ~/.config
std::string DataHome(const Environment& env);    // $XDG_DATA_HOME, ~/.local/share
std::vector<std::string> DataDirs(
    const Environment& env);  // $XDG_DATA_DIRS, /usr/local/share:/usr/share

// The user's pictures folder: XDG_PICTURES_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (a
// "$HOME/..." or absolute value), else from the environment, else ~/Pictures.
std::string PicturesFolder(const Environment& env);

// Makes the folder and its parents; false (with the reason in error) when that fails.
bool MakeFolders(const std::string& path, std::string& error);

}  // namespace vh
