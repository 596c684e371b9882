#include "data_tool.h"

#include <getopt.h>

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "data_commands.h"

namespace vh::tool {

namespace {

constexpr char kUsage[] =
    "usage:\n"
    "  varnholt-data info [--json] FILE\n"
    "      Shows what the game's reader sees in FILE. The kind comes from the magic\n"
    "      (ATZ0/ATZ1 image library, ATZTIL1 tile library, ATZOBJ1 object library, ATZMAP1\n"
    "      map) or else the name (.sdb string database, .atd animation descriptor,\n"
    "      decN.tbl darkening table). Image pixels are summed up by the SHA-1 of the\n"
    "      Width x Height 16-bit little-endian words in memory order.\n"
    "  varnholt-data map --tiles=TIL --objects=OBJ MAP\n"
    "      Prints the map's walk grid, one text row per map row: '.' walkable, '#' blocked\n"
    "      by its tile, 'o' covered by a map object.\n"
    "  varnholt-data sdb-write [--cp949] OUT\n"
    "      Writes a string database from standard input: the first line holds the field\n"
    "      names, every further line one record, values separated by tabs (the first value\n"
    "      is the record's key). Values cannot hold commas; a line that starts with ','\n"
    "      is a comment and is written as it is. A line longer than 254 bytes in the file\n"
    "      is refused. A line ending in CR LF loses the CR. Input is UTF-8 and\n"
    "      is stored in code page 949; with --cp949 it is taken byte for byte.\n"
    "  varnholt-data -h | --help     this text\n"
    "  varnholt-data -V | --version  the version\n"
    "Options may stand anywhere and take their values as --opt=value or --opt value.\n"
    "A file the reader refuses, a folder or a file that cannot be read prints the reason\n"
    "and exits with status 1; a usage error names what is wrong and exits with status 2.\n";

// Returns the status as well, so a caller can leave with "return Usage(err)". The help command
// prints the same text on out with status 0 instead.
int Usage(std::ostream& err) {
  err << kUsage;
  return 2;
}

// A usage error named on one line, with where to find the usage.
int UsageError(std::ostream& err, const std::string& what) {
  err << "varnholt-data: " << what << "\nTry 'varnholt-data --help' for the usage.\n";
  return 2;
}

enum Option { kJson = 256, kTiles, kObjects, kCp949 };

struct Parsed {
  std::vector<std::string> operands;  // the command and its files
  bool json = false;
  bool cp949 = false;
  std::string tiles;
  std::string objects;
  bool help = false;
  bool version = false;
};

// Reads the options wherever they stand (--opt=value or --opt value); false with the usage
// error written when an option is unknown or lacks its value.
bool ParseOptions(const std::vector<std::string>& args, Parsed& parsed, std::ostream& err) {
  static const option kOptions[] = {
      {"json", no_argument, nullptr, kJson},
      {"tiles", required_argument, nullptr, kTiles},
      {"objects", required_argument, nullptr, kObjects},
      {"cp949", no_argument, nullptr, kCp949},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {nullptr, 0, nullptr, 0},
  };
  std::vector<std::string> storage = {"varnholt-data"};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : storage) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(storage.size());
  // The messages are ours (on err); optind 0 starts the scan afresh for every call.
  opterr = 0;
  optind = 0;
  for (int c; (c = getopt_long(argc, argv.data(), ":hV", kOptions, nullptr)) != -1;) {
    // getopt reorders argv (not storage): the option just read is argv[optind - 1].
    const std::string current = optind >= 1 && optind <= argc ? argv[optind - 1] : "";
    switch (c) {
      case kJson:
        parsed.json = true;
        break;
      case kTiles:
        parsed.tiles = optarg;
        break;
      case kObjects:
        parsed.objects = optarg;
        break;
      case kCp949:
        parsed.cp949 = true;
        break;
      case 'h':
        parsed.help = true;
        break;
      case 'V':
        parsed.version = true;
        break;
      case ':':
        UsageError(err, "option " + current.substr(0, current.find('=')) + " needs a value");
        return false;
      default:
        UsageError(err, "unknown option " + (optopt > 0 && optopt < 128
                                                 ? std::string("-") + static_cast<char>(optopt)
                                                 : current.substr(0, current.find('='))));
        return false;
    }
  }
  for (int i = optind; i < argc; ++i) parsed.operands.emplace_back(argv[i]);
  return true;
}

}  // namespace

int RunDataTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err) {
  Parsed p;
  if (!ParseOptions(args, p, err)) return 2;
  if (p.help || (!p.operands.empty() && p.operands[0] == "help")) {
    out << kUsage;
    return 0;
  }
  if (p.version) {
    out << "varnholt-data " << VH_VERSION << "\n";
    return 0;
  }
  if (p.operands.empty()) return Usage(err);
  const std::string& command = p.operands[0];
  const size_t files = p.operands.size() - 1;
  // Each command takes one file and only its own options.
  auto check = [&](bool json_ok, bool map_ok, bool cp949_ok) -> std::string {
    if (files == 0) return command + " needs a file";
    if (files > 1) return command + " takes one file, not " + std::to_string(files);
    if (p.json && !json_ok) return "--json does not go with " + command;
    if ((!p.tiles.empty() || !p.objects.empty()) && !map_ok)
      return "--tiles and --objects go with map only";
    if (p.cp949 && !cp949_ok) return "--cp949 does not go with " + command;
    return {};
  };
  std::string wrong;
  if (command == "info") {
    if (wrong = check(true, false, false); wrong.empty())
      return InfoCommand(p.operands[1], p.json, out, err);
  } else if (command == "map") {
    if (wrong = check(false, true, false); wrong.empty()) {
      if (p.tiles.empty() || p.objects.empty())
        return UsageError(err, "map needs --tiles and --objects");
      return MapCommand(p.operands[1], p.tiles, p.objects, out, err);
    }
  } else if (command == "sdb-write") {
    if (wrong = check(false, false, true); wrong.empty())
      return SdbWriteCommand(p.operands[1], p.cp949, in, err);
  } else {
    wrong = "unknown command " + command;
  }
  return UsageError(err, wrong);
}

}  // namespace vh::tool
