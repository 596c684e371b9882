/*
 * Decides which folder the game's data is read from and names the source of that choice.
 * FindDataFolder goes from the most explicit choice to the least and stops at the first match. The
 * standard folders count only if HoldsGameFiles finds something in them, so an empty one does not
 * hide a later one.
 */
#include "app/data_location.h"

#include <sys/stat.h>

#include <array>

#include "platform/data_folder.h"

namespace vh {
namespace {

constexpr std::array kStartUpFiles = {
    "dec1.tbl",  "dec2.tbl",  "dec3.tbl",     "dec4.tbl",   "dec5.tbl",  "dec6.tbl",   "dec7.tbl",
    "Grid1.Tbl", "Grid2.Tbl", "Grid3.Tbl",    "bubble.atz", "ect.atz",   "Item.Atz",   "magic.Atz",
    "Han.Fnt",   "Eng.Fnt",   "WinToSan.Tbl", "qdtil.til",  "qdobj.obj", "nlogon.jpg",
};

bool HoldsGameFiles(const std::string& path) {
  return IsFolder(path) && HoldsGameFiles(DataFolder(path));
}

}  // namespace

bool HoldsGameFiles(const DataFolder& folder) {
  // One file of the list is enough, so a folder with an incomplete set is still chosen.
  for (const char* name : kStartUpFiles)
    if (folder.Exists(name)) return true;
  return false;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a folder counts; a path it cannot reach gives false.
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

DataLocation FindDataFolder(const std::optional<std::string>& option, const Environment& env) {
  // A folder named by option or variable is returned unchecked, even if it holds no game files.
  if (option) return {*option, "--data"};
  if (std::optional<std::string> named = env("VARNHOLT_DATA"); named && !named->empty())
    return {*named, "$VARNHOLT_DATA"};
  if (const std::string data_home = DataHome(env); !data_home.empty()) {
    const std::string home = data_home + "/varnholt";
    if (HoldsGameFiles(home)) return {home, "$XDG_DATA_HOME/varnholt"};
  }
  for (const std::string& dir : DataDirs(env)) {
    const std::string shared = dir + "/varnholt";
    if (HoldsGameFiles(shared)) return {shared, "$XDG_DATA_DIRS"};
  }
  return {".", "the current folder (no data folder found elsewhere)"};
}

std::string NoDataText(const std::string& path) {
  return "The game's data files are not in \"" + path +
         "\".\n\nStart the client with --data DIR naming the folder that holds them, or make "
         "the demo data set with \"varnholt-kit ~/.local/share/varnholt\" (found there without "
         "--data), or run \"make demo\" in the source folder.";
}

}  // namespace vh
