#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "server/options/recording.h"
#include "server/options/script_steps.h"

namespace vh::server {

// How much work one password hash costs: the library's interactive limits, or its minimum
// (fast, weak: for tests only).
enum class HashCost { kInteractive, kMinimum };

// Read when no --config is given, if it exists, unless a test option is given (--open,
// --script, --replay, --refuse, --once, --garbage, --slow-read).
inline constexpr const char* kDefaultConfigFile = "/etc/varnholt/server.conf";

struct ServerOptions {
  // --help, --version: print and exit, nothing else is read.
  bool help = false;
  bool version = false;
  // The configuration file that was read (empty: none).
  std::string config_file;
  // Listening addresses, all on one port; the game serves its second world on the second. One
  // entry may name several addresses separated by commas ("::,0.0.0.0"), all serving the same
  // world; the first is the address the game tells clients when it sends them there.
  std::vector<std::string> hosts = {"127.0.0.1"};
  int port = 2000;
  std::string record_file;
  bool verbose = false;
  // Steps run from the top for every client; no script means the default behaviour.
  bool has_script = false;
  std::vector<ScriptStep> script;
  // Finds a free port, prints it and exits without listening: connects to it are refused.
  bool refuse = false;
  // Small receive buffer, and at most slow_read_bytes read once a second.
  bool slow_read = false;
  int slow_read_bytes = 64;
  // Bursts of bytes from outside the alphabet and over-long frames, at connect and every 2 s.
  bool garbage = false;
  uint32_t seed = 1;
  // Serve one client, then exit (status 1 if its script failed).
  bool once = false;
  // The living demo world on the town map of this data folder, instead of a script.
  std::string world_dir;
  // The world's clock runs this many times faster than the real one (tests).
  int time_scale = 1;

  // Hostile clients: a connection that has not logged on in time is closed (game only), and
  // connections are capped per address and in all (further ones are closed at once). The log-on
  // time is a person's: reading the panel, or making the account in a terminal first, takes
  // minutes, and three of them cover it; the caps keep idle connections from filling the server
  // meanwhile.
  int logon_timeout_ms = 180000;
  // A logged-on connection that sends nothing for this long is closed (game only). The client
  // probes every 5 s, so a minute is twelve probes missed.
  int idle_timeout_ms = 60000;
  int max_connections = 1000;
  int max_per_address = 32;

  // The account database: a file, or ":memory:". Empty: the default file under the state
  // directory ($XDG_STATE_HOME/varnholt/server.db), or ":memory:" with open.
  std::string db_file;
  // Folders of db_file's path below this one are created when missing (for the owner only);
  // nothing above it is. Empty: only the file's own folder, when its parent exists.
  std::string db_create_below;
  // Any ID and password log on (tests); the database is then kept in memory unless given.
  bool open = false;
  HashCost hash_cost = HashCost::kInteractive;
  // Threads hashing passwords (tests); 0: one per core but one.
  int hash_threads = 0;
  // --set-password ID: read a new password for the account from standard input and exit.
  std::string set_password_id;
  // --operator ID: mark the account as an operator (it may post notices) and exit.
  std::string operator_id;
  // Accounts that are operators while the configuration names them.
  std::vector<std::string> operators;
  // --replay FILE: a recording of the client's --record, played to every client.
  bool has_replay = false;
  std::vector<RecordedMessage> replay;
};

// The database file used when none is given, and the folder below which its missing folders
// may be created: $STATE_DIRECTORY/server.db (the service's state folder, made by the service
// manager; the first of a list), else $XDG_STATE_HOME/varnholt/server.db, else
// $HOME/.local/state/varnholt/server.db. Only absolute variables count. Empty when none is set.
struct DatabasePlace {
  std::string file;
  std::string create_below;
};
DatabasePlace DefaultDatabasePlace();

// Parses the command line (argv[0] is the program), then the configuration file (--config, or
// kDefaultConfigFile as said there) under it: what the command line gives wins. Reads the
// script or recording file if one is given. Stops after --help or --version.
bool ParseServerArgs(int argc, const char* const* argv, ServerOptions& options, std::string& error);

// The usage text printed for --help and bad options.
const char* ServerUsage();

}  // namespace vh::server
