#pragma once
#include <optional>
#include <string>

#include "platform/user_folders.h"

namespace vh {

class DataFolder;

// True when the folder holds at least one of the files the client reads at start (the
// darkening tables, light stamps, fonts, image, tile and object libraries, the log-on
// picture): a folder without any of them is not a data folder at all.
bool HoldsGameFiles(const DataFolder& folder);

// Where the data folder is and how it was found (for --verbose).
struct DataLocation {
  std::string path;
  std::string found_by;
};

// The data folder: --data when given, else $VARNHOLT_DATA when set, else the first of
// $XDG_DATA_HOME/varnholt and varnholt in each of $XDG_DATA_DIRS that holds the game's files,
// else the current folder.
DataLocation FindDataFolder(const std::optional<std::string>& option, const Environment& env);

// True when the path names an existing folder.
bool IsFolder(const std::string& path);

// The one message shown when the data folder is missing or holds none of the game's files.
std::string NoDataText(const std::string& path);

}  // namespace vh
