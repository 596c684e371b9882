/*
 * Turns the argument list into one call of InfoCommand, MapCommand or SdbWriteCommand and hands
 * its result back as the exit status. The first argument picks the branch, and each branch parses
 * the rest itself, so options and file names can come in any order. No file is opened here;
 * arguments that do not fit end in the usage text on err and status 2.
 */
#include "data_tool.h"

#include <istream>
#include <ostream>

#include "data_commands.h"

namespace vh::tool {

namespace {

constexpr char kUsage[] =
    "usage:\n"
    "  varnholt-data info FILE [--json]\n"
    "      Shows what the game's reader sees in FILE. The kind comes from the magic\n"
    "      (ATZ0/ATZ1 image library, ATZTIL1 tile library, ATZOBJ1 object library, ATZMAP1\n"
    "      map) or else the name (.sdb string database, .atd animation descriptor,\n"
    "      decN.tbl darkening table). Image pixels are summed up by the SHA-1 of the\n"
    "      Width x Height 16-bit little-endian words in memory order.\n"
    "  varnholt-data map MAP --tiles TIL --objects OBJ\n"
    "      Prints the map's walk grid, one text row per map row: '.' walkable, '#' blocked\n"
    "      by its tile, 'o' covered by a map object.\n"
    "  varnholt-data sdb-write OUT [--cp949]\n"
    "      Writes a string database from standard input: the first line holds the field\n"
    "      names, every further line one record, values separated by tabs (the first value\n"
    "      is the record's key). Values cannot hold commas; a line that starts with ','\n"
    "      is a comment and is written as it is. A line longer than 254 bytes in the file\n"
    "      is refused. A line ending in CR LF loses the CR. Input is UTF-8 and\n"
    "      is stored in code page 949; with --cp949 it is taken byte for byte.\n"
    "  varnholt-data --help | --version\n"
    "A file the reader refuses prints the reader's error and exits with status 1; a usage\n"
    "error exits with status 2.\n";

// Returns the status as well, so a caller can leave with "return Usage(err)". The help command
// prints the same text on out with status 0 instead.
int Usage(std::ostream& err) {
  err << kUsage;
  return 2;
}

}  // namespace

int RunDataTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err) {
  if (args.empty()) return Usage(err);
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    out << kUsage;
    return 0;
  }
  if (command == "--version" || command == "-V") {
    out << "varnholt-data " << VH_VERSION << "\n";
    return 0;
  }
  if (command == "info") {
    std::string file;
    bool json = false;
    for (size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--json") {
        json = true;
      } else if (file.empty()) {
        // Whatever is not --json counts as the file name, so a second such argument is a usage
        // error.
        file = args[i];
      } else {
        return Usage(err);
      }
    }
    if (file.empty()) return Usage(err);
    return InfoCommand(file, json, out, err);
  }
  if (command == "map") {
    std::string map, tiles, objects;
    for (size_t i = 1; i < args.size(); ++i) {
      // The bound check keeps ++i inside args. An option that comes last has no value and falls
      // through to the branches below: in "map M --tiles" the map is already set, so the usage
      // text follows. A repeated option replaces the earlier value.
      if (args[i] == "--tiles" && i + 1 < args.size()) {
        tiles = args[++i];
      } else if (args[i] == "--objects" && i + 1 < args.size()) {
        objects = args[++i];
      } else if (map.empty()) {
        map = args[i];
      } else {
        return Usage(err);
      }
    }
    if (map.empty() || tiles.empty() || objects.empty()) return Usage(err);
    return MapCommand(map, tiles, objects, out, err);
  }
  if (command == "sdb-write") {
    std::string file;
    bool cp949 = false;
    for (size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--cp949") {
        cp949 = true;
      } else if (file.empty()) {
        file = args[i];
      } else {
        return Usage(err);
      }
    }
    if (file.empty()) return Usage(err);
    // The command gets no out stream: its result is the file, and it prints nothing but errors.
    return SdbWriteCommand(file, cp949, in, err);
  }
  return Usage(err);
}

}  // namespace vh::tool
