#include "server/options/server_options.h"

#include <getopt.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "server/options/config_file.h"

namespace vh::server {

namespace {

// Options that take no short letter get numbers above the letters.
enum OptionId : int {
  kConfig = 'c',
  kHelp = 'h',
  kVersion = 'V',
  kHost = 256,
  kPort,
  kRecord,
  kVerbose,
  kScript,
  kReplay,
  kOnce,
  kRefuse,
  kSlowRead,
  kSlowRate,
  kGarbage,
  kSeed,
  kWorld,
  kTimeScale,
  kHashThreads,
  kDatabase,
  kOpen,
  kSetPassword,
  kOperator,
  kOperators,
  kHashCost,
  kLogonTimeout,
  kIdleTimeout,
  kMaxConnections,
  kMaxPerAddress,
};

const option kLongOptions[] = {
    {"config", required_argument, nullptr, kConfig},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"host", required_argument, nullptr, kHost},
    {"port", required_argument, nullptr, kPort},
    {"record", required_argument, nullptr, kRecord},
    {"verbose", no_argument, nullptr, kVerbose},
    {"script", required_argument, nullptr, kScript},
    {"replay", required_argument, nullptr, kReplay},
    {"once", no_argument, nullptr, kOnce},
    {"refuse", no_argument, nullptr, kRefuse},
    {"slow-read", no_argument, nullptr, kSlowRead},
    {"slow-rate", required_argument, nullptr, kSlowRate},
    {"garbage", no_argument, nullptr, kGarbage},
    {"seed", required_argument, nullptr, kSeed},
    {"world", required_argument, nullptr, kWorld},
    {"time-scale", required_argument, nullptr, kTimeScale},
    {"hash-threads", required_argument, nullptr, kHashThreads},
    {"db", required_argument, nullptr, kDatabase},
    {"database", required_argument, nullptr, kDatabase},
    {"open", no_argument, nullptr, kOpen},
    {"set-password", required_argument, nullptr, kSetPassword},
    {"operator", required_argument, nullptr, kOperator},
    {"hash-cost", required_argument, nullptr, kHashCost},
    {"logon-timeout", required_argument, nullptr, kLogonTimeout},
    {"idle-timeout", required_argument, nullptr, kIdleTimeout},
    {"max-connections", required_argument, nullptr, kMaxConnections},
    {"max-per-address", required_argument, nullptr, kMaxPerAddress},
    {nullptr, 0, nullptr, 0},
};

// The settings a configuration file may hold: an operator's, never a test's.
struct ConfigKey {
  const char* key;
  int id;
};
const ConfigKey kConfigKeys[] = {
    {"host", kHost},
    {"port", kPort},
    {"database", kDatabase},
    {"world", kWorld},
    {"operators", kOperators},
    {"hash-cost", kHashCost},
    {"logon-timeout", kLogonTimeout},
    {"idle-timeout", kIdleTimeout},
    {"max-connections", kMaxConnections},
    {"max-per-address", kMaxPerAddress},
};

bool ReadWhole(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return !in.bad();
}

bool FileExists(const char* path) {
  struct stat st {};
  return stat(path, &st) == 0;
}

// Sets one option from the command line or the configuration file. name is how the source
// wrote it ("--port" or "server.conf line 3: port"), for errors.
class Applier {
 public:
  explicit Applier(ServerOptions& options) : o_(options) {}

  bool Apply(int id, const std::string& v, const std::string& name, std::string& error) {
    auto fail = [&](const std::string& what) {
      error = name + " " + what;
      return false;
    };
    auto number = [&](int low, int high, int& out) {
      if (ParseInt(v, low, high, out)) return true;
      return fail("needs a number " + std::to_string(low) + ".." + std::to_string(high));
    };
    auto text = [&](std::string& out, const char* what) {
      if (v.empty()) return fail(std::string("needs ") + what);
      out = v;
      return true;
    };
    switch (id) {
      case kHost:
        if (v.empty() || v.front() == ',' || v.back() == ',' || v.find(",,") != std::string::npos) {
          return fail("needs an address, or addresses separated by commas");
        }
        if (!hosts_given_) o_.hosts.clear();
        hosts_given_ = true;
        o_.hosts.push_back(v);
        return true;
      case kPort:
        return number(0, 65535, o_.port);
      case kRecord:
        return text(o_.record_file, "a file");
      case kVerbose:
        o_.verbose = true;
        return true;
      case kScript: {
        std::string script;
        if (!ReadWhole(v, script)) return fail("cannot read script " + v);
        if (!ParseScript(script, o_.script, error)) return false;
        o_.has_script = true;
        return true;
      }
      case kReplay: {
        std::string recording;
        if (!ReadWhole(v, recording)) return fail("cannot read recording " + v);
        if (!ParseRecording(recording, o_.replay, error)) return false;
        o_.has_replay = true;
        return true;
      }
      case kOnce:
        o_.once = true;
        return true;
      case kRefuse:
        o_.refuse = true;
        return true;
      case kSlowRead:
        o_.slow_read = true;
        return true;
      case kSlowRate:
        return number(1, 1 << 20, o_.slow_read_bytes);
      case kGarbage:
        o_.garbage = true;
        return true;
      case kSeed: {
        int seed = 0;
        if (!number(0, 0x7FFFFFFF, seed)) return false;
        o_.seed = static_cast<uint32_t>(seed);
        return true;
      }
      case kWorld:
        return text(o_.world_dir, "a data folder");
      case kTimeScale:
        return number(1, 1000, o_.time_scale);
      case kHashThreads:
        return number(1, 64, o_.hash_threads);
      case kDatabase:
        return text(o_.db_file, "a file");
      case kOpen:
        o_.open = true;
        return true;
      case kSetPassword:
        return text(o_.set_password_id, "an ID");
      case kOperator:
        return text(o_.operator_id, "an ID");
      case kOperators: {
        o_.operators.clear();
        std::istringstream words(v);
        for (std::string account; words >> account;) o_.operators.push_back(account);
        return true;
      }
      case kHashCost:
        if (v != "interactive" && v != "minimum") return fail("needs 'interactive' or 'minimum'");
        o_.hash_cost = v == "minimum" ? HashCost::kMinimum : HashCost::kInteractive;
        return true;
      case kLogonTimeout:
        return number(1, 3600000, o_.logon_timeout_ms);
      case kIdleTimeout:
        return number(1, 3600000, o_.idle_timeout_ms);
      case kMaxConnections:
        return number(1, 1 << 20, o_.max_connections);
      case kMaxPerAddress:
        return number(1, 1 << 20, o_.max_per_address);
      default:
        return fail("is not an option");
    }
  }

  // The configuration gives hosts first; the command line's first --host replaces them.
  void CommandLineNext() { hosts_given_ = false; }

 private:
  ServerOptions& o_;
  bool hosts_given_ = false;
};

struct Given {
  int id;
  std::string value;
  std::string name;
};

// The option as the user wrote it, without a value after '='.
std::string Written(const char* arg) {
  std::string text = arg;
  const size_t equals = text.find('=');
  if (text.rfind("--", 0) == 0 && equals != std::string::npos) text.resize(equals);
  return text;
}

bool ReadCommandLine(int argc, const char* const* argv, std::vector<Given>& given,
                     std::string& error) {
  std::vector<char*> args;
  std::vector<std::string> copies(argv, argv + argc);
  for (std::string& a : copies) args.push_back(a.data());
  args.push_back(nullptr);
  opterr = 0;
  optind = 0;  // glibc: start over, also after an earlier parse
  while (true) {
    int index = -1;
    const int c = getopt_long(argc, args.data(), "+:c:hV", kLongOptions, &index);
    if (c == -1) break;
    const char* seen = args[static_cast<size_t>(optind - 1)];
    if (c == '?') {
      // A long option is named as written; a short one by its letter.
      const bool long_form = std::string(seen).rfind("--", 0) == 0;
      const std::string written =
          long_form ? Written(seen) : std::string("-") + static_cast<char>(optopt);
      bool known = false;
      for (const option& o : kLongOptions) {
        known = known || (long_form && o.name != nullptr && written == std::string("--") + o.name);
      }
      error = known ? written + " takes no value" : "unknown option " + written;
      return false;
    }
    if (c == ':') {
      error = Written(seen) + " needs a value";
      return false;
    }
    const std::string name = index >= 0 ? std::string("--") + kLongOptions[index].name
                                        : std::string("-") + static_cast<char>(c);
    given.push_back({c, optarg != nullptr ? optarg : "", name});
  }
  if (optind < argc) {
    error = std::string("unexpected argument ") + argv[optind];
    return false;
  }
  return true;
}

}  // namespace

DatabasePlace DefaultDatabasePlace() {
  if (const char* list = std::getenv("STATE_DIRECTORY"); list != nullptr && *list == '/') {
    std::string first = list;
    first.resize(first.find(':') == std::string::npos ? first.size() : first.find(':'));
    return {first + "/server.db", first};
  }
  if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && *state == '/') {
    return {std::string(state) + "/varnholt/server.db", state};
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
    return {std::string(home) + "/.local/state/varnholt/server.db", home};
  }
  return {};
}

bool ParseServerArgs(int argc, const char* const* argv, ServerOptions& options,
                     std::string& error) {
  std::vector<Given> given;
  if (!ReadCommandLine(argc, argv, given, error)) return false;
  std::string config;
  bool config_given = false;
  for (const Given& g : given) {
    if (g.id == kHelp) options.help = true;
    if (g.id == kVersion) options.version = true;
    if (g.id == kConfig) {
      if (g.value.empty()) {
        error = g.name + " needs a file";
        return false;
      }
      config = g.value;
      config_given = true;
    }
  }
  if (options.help || options.version) return true;
  // A stand-in for the client's tests never takes the operator's settings of this machine.
  bool testing = false;
  for (const Given& g : given) {
    for (const int id :
         {kOpen, kScript, kReplay, kRefuse, kOnce, kGarbage, kSlowRead, kHashThreads}) {
      testing = testing || g.id == id;
    }
  }
  if (!config_given && !testing && FileExists(kDefaultConfigFile)) config = kDefaultConfigFile;

  Applier applier(options);
  if (!config.empty()) {
    std::vector<ConfigEntry> entries;
    if (!ReadConfigFile(config, entries, error)) return false;
    for (const ConfigEntry& e : entries) {
      const std::string name = config + " line " + std::to_string(e.line) + ": " + e.key;
      int id = 0;
      for (const ConfigKey& k : kConfigKeys) id = e.key == k.key ? k.id : id;
      if (id == 0) {
        error = name + " is not a setting of the configuration";
        return false;
      }
      if (!applier.Apply(id, e.value, name, error)) return false;
    }
    options.config_file = config;
  }
  applier.CommandLineNext();
  for (const Given& g : given) {
    if (g.id == kConfig) continue;
    if (!applier.Apply(g.id, g.value, g.name, error)) return false;
  }

  if (options.db_file.empty() && options.open) options.db_file = ":memory:";
  if (options.db_file.empty()) {
    const DatabasePlace place = DefaultDatabasePlace();
    options.db_file = place.file;
    options.db_create_below = place.create_below;
  }
  if (static_cast<int>(!options.world_dir.empty()) + static_cast<int>(options.has_script) +
          static_cast<int>(options.has_replay) >
      1) {
    error = "--world, --script and --replay exclude each other";
    return false;
  }
  return true;
}

}  // namespace vh::server
