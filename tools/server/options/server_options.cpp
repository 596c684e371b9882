#include "server/options/server_options.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vh::server {

std::string DefaultDatabaseFile() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && *state == '/') return std::string(state) + "/varnholt/server.db";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home == '/')
    return std::string(home) + "/.local/state/varnholt/server.db";
  return {};
}

const char* ServerUsage() {
  return "usage: varnholt-server [options]\n"
         "       varnholt-server --set-password ID [--db FILE]\n"
         "       varnholt-server --operator ID [--db FILE]\n"
         "  --host ADDR        address to listen on (default 127.0.0.1); repeat it to listen on\n"
         "                     several, all on one port: the game serves the winter field on\n"
         "                     the second, and its portals and the chat command @MOVE send a\n"
         "                     player there and back (server change)\n"
         "  --port N           port (default 2000; 0 picks a free one)\n"
         "  --record FILE      write every message the clients send as '<type> <hex>' lines\n"
         "                     (the password field of log-on requests blanked)\n"
         "  --verbose          also print received messages on stdout\n"
         "  --script FILE      run the script for every client (send, sendraw, wait, expect,\n"
         "                     close, closemid, auto on|off)\n"
         "  --replay FILE      play a recording of the client's --record to every client, at\n"
         "                     the recorded pace\n"
         "  --once             serve one client, then exit (1 if its script failed)\n"
         "  --refuse           print a port nobody listens on and exit\n"
         "  --slow-read        small receive buffer, read few bytes per second\n"
         "  --slow-rate N      bytes read per second with --slow-read (default 64)\n"
         "  --garbage          send bytes outside the alphabet and over-long frames\n"
         "  --seed N           seed of the garbage bytes and of the world\n"
         "  --world DIR        the game: accounts and the living world on the maps of the data\n"
         "                     folder DIR, for many players at once\n"
         "  --db FILE          the game's account database (SQLite; default\n"
         "                     $XDG_STATE_HOME/varnholt/server.db); ':memory:' keeps nothing\n"
         "  --open             any ID and password log on (tests); nothing is kept unless --db\n"
         "                     is given\n"
         "  --set-password ID  read a new password for the account ID from standard input\n"
         "                     (without echo on a terminal), store its hash and exit\n"
         "  --operator ID      mark the account ID as an operator, who may post on the notice\n"
         "                     board (the Sysop board is open to all), and exit\n"
         "  --hash-cost C      'interactive' (default) or 'minimum' (weak; tests only): the\n"
         "                     work of each password hash\n"
         "  --time-scale N     the world's clock runs N times faster (default 1)\n"
         "  --logon-timeout MS a connection not logged on after MS ms is closed (default 10000)\n"
         "  --max-connections N  connections in all (default 1000; further ones are closed)\n"
         "  --max-per-address N  connections from one address (default 32)\n"
         "  --help, --version  show this text or the version\n"
         "The port is printed on stdout as 'listening on PORT'.\n";
}

bool ParseServerArgs(int argc, const char* const* argv, ServerOptions& options,
                     std::string& error) {
  bool host_given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--host") {
      if (!value(v)) return false;
      if (!host_given) options.hosts.clear();
      host_given = true;
      options.hosts.push_back(v);
    } else if (arg == "--port") {
      if (!value(v) || !ParseInt(v, 0, 65535, options.port)) {
        error = "--port needs a number 0..65535";
        return false;
      }
    } else if (arg == "--record") {
      if (!value(options.record_file)) return false;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--script") {
      if (!value(v)) return false;
      std::ifstream in(v, std::ios::binary);
      if (!in) {
        error = "cannot read script " + v;
        return false;
      }
      std::stringstream text;
      text << in.rdbuf();
      if (!ParseScript(text.str(), options.script, error)) return false;
      options.has_script = true;
    } else if (arg == "--replay") {
      if (!value(v)) return false;
      std::ifstream in(v, std::ios::binary);
      if (!in) {
        error = "cannot read recording " + v;
        return false;
      }
      std::stringstream text;
      text << in.rdbuf();
      if (!ParseRecording(text.str(), options.replay, error)) return false;
      options.has_replay = true;
    } else if (arg == "--once") {
      options.once = true;
    } else if (arg == "--refuse") {
      options.refuse = true;
    } else if (arg == "--slow-read") {
      options.slow_read = true;
    } else if (arg == "--slow-rate") {
      if (!value(v) || !ParseInt(v, 1, 1 << 20, options.slow_read_bytes)) {
        error = "--slow-rate needs a positive number";
        return false;
      }
    } else if (arg == "--garbage") {
      options.garbage = true;
    } else if (arg == "--seed") {
      int seed = 0;
      if (!value(v) || !ParseInt(v, 0, 0x7FFFFFFF, seed)) {
        error = "--seed needs a number";
        return false;
      }
      options.seed = static_cast<uint32_t>(seed);
    } else if (arg == "--world") {
      if (!value(options.world_dir)) return false;
      if (options.world_dir.empty()) {
        error = "--world needs a data folder";
        return false;
      }
    } else if (arg == "--time-scale") {
      if (!value(v) || !ParseInt(v, 1, 1000, options.time_scale)) {
        error = "--time-scale needs a number 1..1000";
        return false;
      }
    } else if (arg == "--db") {
      if (!value(options.db_file)) return false;
      if (options.db_file.empty()) {
        error = "--db needs a file";
        return false;
      }
    } else if (arg == "--open") {
      options.open = true;
    } else if (arg == "--set-password") {
      if (!value(options.set_password_id)) return false;
      if (options.set_password_id.empty()) {
        error = "--set-password needs an ID";
        return false;
      }
    } else if (arg == "--operator") {
      if (!value(options.operator_id)) return false;
      if (options.operator_id.empty()) {
        error = "--operator needs an ID";
        return false;
      }
    } else if (arg == "--hash-cost") {
      if (!value(v) || (v != "interactive" && v != "minimum")) {
        error = "--hash-cost needs 'interactive' or 'minimum'";
        return false;
      }
      options.hash_cost = v == "minimum" ? HashCost::kMinimum : HashCost::kInteractive;
    } else if (arg == "--logon-timeout") {
      if (!value(v) || !ParseInt(v, 1, 3600000, options.logon_timeout_ms)) {
        error = "--logon-timeout needs a number of milliseconds";
        return false;
      }
    } else if (arg == "--max-connections") {
      if (!value(v) || !ParseInt(v, 1, 1 << 20, options.max_connections)) {
        error = "--max-connections needs a positive number";
        return false;
      }
    } else if (arg == "--max-per-address") {
      if (!value(v) || !ParseInt(v, 1, 1 << 20, options.max_per_address)) {
        error = "--max-per-address needs a positive number";
        return false;
      }
    } else {
      error = "unknown option " + arg;
      return false;
    }
  }
  if (options.db_file.empty()) options.db_file = options.open ? ":memory:" : DefaultDatabaseFile();
  if (static_cast<int>(!options.world_dir.empty()) + static_cast<int>(options.has_script) +
          static_cast<int>(options.has_replay) >
      1) {
    error = "--world, --script and --replay exclude each other";
    return false;
  }
  return true;
}

}  // namespace vh::server
