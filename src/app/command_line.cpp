#include "app/command_line.h"

#include <getopt.h>

#include <charconv>

namespace vh {
namespace {

// Codes for options without a short form start at 256, above every character code, so they cannot
// collide with letters such as 'w'.
enum : int { kScale = 256, kScaling, kTrace, kRecord };

const option kOptions[] = {
    {"window", no_argument, nullptr, 'w'},
    {"fullscreen", no_argument, nullptr, 'f'},
    {"scale", required_argument, nullptr, kScale},
    {"scaling", required_argument, nullptr, kScaling},
    {"data", required_argument, nullptr, 'd'},
    {"trace", no_argument, nullptr, kTrace},
    {"record", required_argument, nullptr, kRecord},
    {"verbose", no_argument, nullptr, 'v'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};
// The leading colon makes getopt return ':' for a missing value instead of '?', which keeps the
// two error texts apart. The colon after d says that it takes a value.
constexpr const char* kShortOptions = ":wfd:vhV";

std::optional<int> ParseScale(const char* text) {
  const std::string_view view(text);
  int value = 0;
  const auto result = std::from_chars(view.data(), view.data() + view.size(), value);
  // The whole text has to be the number: "2x" stops at the x and is refused, as are an empty text
  // and one too large for int. from_chars accepts no leading space or plus sign either.
  if (view.empty() || result.ec != std::errc() || result.ptr != view.data() + view.size())
    return std::nullopt;
  if (value < 1 || value > kMaxWindowScale) return std::nullopt;
  return value;
}

// The argument getopt has just passed, as the player wrote it, for messages.
std::string Spelled(const std::vector<char*>& argv, int argc, int index) {
  // optind already points past the argument: for a lone "--scale", argc and optind are both 2 and
  // argv[1] is named.
  return index >= 1 && index <= argc ? argv[static_cast<size_t>(index - 1)] : "?";
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  std::vector<std::string> storage;
  storage.reserve(args.size() + 1);
  storage.push_back("varnholt");
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of storage, so storage must be complete before this loop and must
  // not change while getopt runs.
  for (std::string& arg : storage) argv.push_back(arg.data());
  // The closing null stands where main's argv has one and is not counted in argc.
  argv.push_back(nullptr);
  const int argc = static_cast<int>(storage.size());

  // getopt keeps its place in globals: start it afresh, quietly (the errors are ours).
  optind = 0;
  opterr = 0;
  for (int c; (c = getopt_long(argc, argv.data(), kShortOptions, kOptions, nullptr)) != -1;) {
    switch (c) {
      case 'w':
        // False is a choice here, unlike nullopt, so it can override a saved full screen. Of
        // several -w and -f the last wins.
        line.fullscreen = false;
        break;
      case 'f':
        line.fullscreen = true;
        break;
      case kScale:
        line.scale = ParseScale(optarg);
        if (!line.scale) {
          line.error = "--scale takes a whole number from 1 to " + std::to_string(kMaxWindowScale) +
                       ", not '" + optarg + "'";
          return line;
        }
        break;
      case kScaling:
        line.scaling = ScalingFromName(optarg);
        if (!line.scaling) {
          line.error =
              std::string("--scaling takes integer, aspect or stretch, not '") + optarg + "'";
          return line;
        }
        break;
      case 'd':
        line.data_dir = optarg;
        break;
      case kTrace:
        line.trace = true;
        break;
      case kRecord:
        line.record_file = optarg;
        // An empty record_file stands for no recording, so an empty name cannot be let through as
        // a value.
        if (line.record_file.empty()) {
          line.error = "--record needs a file";
          return line;
        }
        break;
      case 'v':
        line.verbose = true;
        break;
      case 'h':
        // Reading goes on after this, so a bad option later in the line still sets error.
        line.help = true;
        break;
      case 'V':
        line.version = true;
        break;
      case ':':
        line.error = Spelled(argv, argc, optind) + " needs a value";
        return line;
      // getopt_long also returns '?' for an ambiguous abbreviation, such as --sc for scale and
      // scaling.
      default:
        line.error = "unknown option " + Spelled(argv, argc, optind);
        return line;
    }
  }
  // getopt has moved the parameters behind the options.
  if (optind < argc) line.server = argv[static_cast<size_t>(optind++)];
  if (optind < argc) {
    line.error = std::string("unexpected argument '") + argv[static_cast<size_t>(optind)] +
                 "' (only one server address is taken)";
  }
  return line;
}

Settings WithCommandLine(Settings settings, const CommandLine& line) {
  // The test is whether a value is present, not whether it is true: -w over a saved full screen
  // gives false.
  if (line.fullscreen) settings.fullscreen = *line.fullscreen;
  if (line.scale) settings.scale = *line.scale;
  if (line.scaling) settings.scaling = *line.scaling;
  return settings;
}

const char* UsageText() {
  return "usage: varnholt [options] [address,port]\n"
         "The client of the online role-playing game Varnholt: it connects to a game server\n"
         "and shows the world around your character, with the chat and the game's panels.\n"
         "  -w, --window         start in a window\n"
         "  -f, --fullscreen     start full screen\n"
         "      --scale=N        open the window at N times 640 x 480 (1..8)\n"
         "      --scaling=MODE   integer, aspect or stretch: how the picture fills the screen\n"
         "  -d, --data=DIR       the game's data folder\n"
         "      --trace          print every message in and out on standard error\n"
         "      --record=FILE    write every message from the server, with its arrival time,\n"
         "                       to FILE (varnholt-server --replay FILE plays it back)\n"
         "  -v, --verbose        say what is loaded from where (folders, files, the font)\n"
         "  -h, --help           show this text\n"
         "  -V, --version        show the version\n"
         "Options win over the settings file ($XDG_CONFIG_HOME/varnholt/settings.ini). Without\n"
         "--data the data folder is $VARNHOLT_DATA, else $XDG_DATA_HOME/varnholt, else\n"
         "varnholt in $XDG_DATA_DIRS, else the current folder. Without an address the first\n"
         "line of Addr.adr in the data folder is used, else 127.0.0.1,2000. The saved chat\n"
         "goes to $XDG_DATA_HOME/varnholt/ChatList.txt.\n"
         "Environment: VARNHOLT_DATA, VH_FONT (a font family or file with Korean glyphs),\n"
         "VARNHOLT_MESSAGE_LOG (a file every message box is added to), VARNHOLT_HEADLESS=1 and\n"
         "SDL_VIDEODRIVER=dummy (no window, nothing waits), SDL_AUDIODRIVER, DISPLAY and\n"
         "WAYLAND_DISPLAY, HOME and the XDG folders.\n"
         "Exit status: 0 you left or closed the window, 1 no window could be opened, 2 a bad\n"
         "option, 3 the server could not be reached, 4 no data folder, 5 the server closed\n"
         "the connection, 6 the server refused this version.\n"
         "See varnholt(6).\n";
}

}  // namespace vh
