#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vh {

// The process environment as the folder lookups see it; tests hand in their own.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;
Environment ProcessEnvironment();

// The desktop's base folders, as the XDG base directory rules say: a variable that is unset,
// empty or not an absolute path counts as absent and its default under HOME is used. Empty
// when neither the variable nor HOME gives a place.
std::string ConfigHome(const Environment& env);  // $XDG_CONFIG_HOME, ~/.config
std::string DataHome(const Environment& env);    // $XDG_DATA_HOME, ~/.local/share
// $XDG_DATA_DIRS (its absolute entries), /usr/local/share:/usr/share without any.
std::vector<std::string> DataDirs(const Environment& env);

// The user's pictures folder: XDG_PICTURES_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (a
// "$HOME/..." or absolute value), else from the environment, else ~/Pictures; empty without
// HOME.
std::string PicturesFolder(const Environment& env);

// The folder the client writes the player's own files into (the saved chat): "varnholt" in
// DataHome. Empty when there is no place for it.
std::string UserDataFolder();

// Creates the folder and the missing folders above it (only the owner may enter new ones).
// False, with the reason, when that fails or the path is not a folder.
bool MakeFolders(const std::string& path, std::string& error);

}  // namespace vh
