#pragma once
#include <string>

namespace vh {

// The folder the client writes the player's own files into (the saved chat): "varnholt" in
// $XDG_DATA_HOME, or in ~/.local/share when that is unset, empty or not an absolute path (as
// the XDG base directory rules say). Empty when neither it nor HOME gives a place.
std::string UserDataFolder();

// Creates the folder and the missing folders above it (only the owner may enter new ones).
// False, with the reason, when that fails or the path is not a folder.
bool MakeFolders(const std::string& path, std::string& error);

}  // namespace vh
