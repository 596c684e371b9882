#include "app/command_line.h"

namespace vh {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  bool server_seen = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--window") {
      line.window = true;
    } else if (arg == "--data") {
      if (i + 1 >= args.size()) {
        line.error = "--data needs a folder";
        return line;
      }
      line.data_dir = args[++i];
    } else if (arg == "--trace") {
      line.trace = true;
    } else if (arg == "--verbose") {
      line.verbose = true;
    } else if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      line.error = "unknown option " + arg;
      return line;
    } else if (!server_seen) {
      line.server = arg;
      server_seen = true;
    }
  }
  return line;
}

const char* UsageText() {
  return "usage: varnholt [options] [address,port]\n"
         "  --window      run in a 640 x 480 window instead of full screen\n"
         "  --data DIR    the game's data folder (default: the current directory)\n"
         "  --trace       print every message in and out on standard error\n"
         "  --verbose     print diagnostics\n"
         "  --help        show this text\n"
         "  --version     show the version\n"
         "Without an address the first line of Addr.adr in the data folder is used.\n";
}

}  // namespace vh
