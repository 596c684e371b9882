// varnholt-server: the local game server, and the scripted server for tests of the client.
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "server/accounts/accounts.h"
#include "server/accounts/password_worker.h"
#include "server/log/server_log.h"
#include "server/network/server_core.h"
#include "server/options/server_options.h"

namespace {

vh::server::Server* g_server = nullptr;
void OnStop(int) {
  if (g_server != nullptr) g_server->Stop();
}
void OnReload(int) {
  if (g_server != nullptr) g_server->Reload();
}

// One line from standard input, without echo when it is a terminal.
bool ReadSecretLine(std::string& line) {
  termios saved{};
  const bool terminal = isatty(STDIN_FILENO) != 0 && tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    termios quiet = saved;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::fputs("New password: ", stderr);
  }
  line.clear();
  bool got = false;
  for (int c; (c = std::fgetc(stdin)) != EOF;) {
    got = true;
    if (c == '\n') break;
    line += static_cast<char>(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::fputc('\n', stderr);
  }
  return got;
}

// --set-password ID: the protocol has no password change, so the operator sets one here.
int SetPassword(const vh::server::ServerOptions& options) {
  using vh::server::Accounts;
  std::string password;
  if (!ReadSecretLine(password) || password.size() < 4 || password.size() > 31 ||
      password.find(',') != std::string::npos) {
    vh::server::Wipe(password);
    std::fputs("varnholt-server: a password has 4 to 31 bytes and no comma\n", stderr);
    return 2;
  }
  Accounts accounts;
  std::string error;
  if (!accounts.Open(options.db_file, error, options.db_create_below, false)) {
    vh::server::Wipe(password);
    std::fprintf(stderr, "varnholt-server: %s\n", error.c_str());
    return 1;
  }
  std::string hash;
  if (!vh::server::PasswordWorker::HashNow(options.hash_cost, password, hash)) {
    std::fputs("varnholt-server: the password could not be hashed\n", stderr);
    return 1;
  }
  Accounts::Result result = accounts.SetHash(options.set_password_id, hash);
  if (result == Accounts::Result::kMissing) result = accounts.Create(options.set_password_id, hash);
  if (result != Accounts::Result::kDone) {
    std::fprintf(stderr, "varnholt-server: %s\n", accounts.LastError().c_str());
    return 1;
  }
  std::fprintf(stderr, "varnholt-server: the password of %s is set\n",
               options.set_password_id.c_str());
  return 0;
}

// --operator ID: the account may post on the notice board.
int MakeOperator(const vh::server::ServerOptions& options) {
  using vh::server::Accounts;
  Accounts accounts;
  std::string error;
  if (!accounts.Open(options.db_file, error, options.db_create_below, false)) {
    std::fprintf(stderr, "varnholt-server: %s\n", error.c_str());
    return 1;
  }
  const Accounts::Result result = accounts.SetOperator(options.operator_id, true);
  if (result == Accounts::Result::kMissing) {
    std::fprintf(stderr, "varnholt-server: there is no account %s\n", options.operator_id.c_str());
    return 1;
  }
  if (result != Accounts::Result::kDone) {
    std::fprintf(stderr, "varnholt-server: %s\n", accounts.LastError().c_str());
    return 1;
  }
  std::fprintf(stderr, "varnholt-server: %s is an operator\n", options.operator_id.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using vh::server::Log;
  using vh::server::LogLevel;
  vh::server::ServerOptions options;
  std::string error;
  if (!vh::server::ParseServerArgs(argc, argv, options, error)) {
    std::fprintf(stderr, "varnholt-server: %s\n%s", error.c_str(), vh::server::ServerUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(vh::server::ServerUsage(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("varnholt-server %s\n", VH_VERSION);
    return 0;
  }
  if (!options.set_password_id.empty()) return SetPassword(options);
  if (!options.operator_id.empty()) return MakeOperator(options);
  signal(SIGPIPE, SIG_IGN);
  const std::string config = options.config_file;
  const std::string world = options.world_dir;
  vh::server::Server server(std::move(options));
  // Installed before Start, so that a signal during it already counts: a stop then ends Run
  // at once, after the service has saved.
  g_server = &server;
  struct sigaction action {};
  action.sa_handler = OnStop;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  action.sa_handler = OnReload;
  sigaction(SIGHUP, &action, nullptr);
  server.SetOptionsReader([argc, argv](vh::server::ServerOptions& fresh, std::string& why) {
    return vh::server::ParseServerArgs(argc, argv, fresh, why);
  });
  Log(LogLevel::kInfo, std::string("varnholt-server ") + VH_VERSION + " starting" +
                           (world.empty() ? "" : ", world " + vh::server::Quoted(world)) +
                           (config.empty() ? "" : ", configuration " + vh::server::Quoted(config)));
  if (!server.Start(error)) {
    g_server = nullptr;
    Log(LogLevel::kError, error);
    return 1;
  }
  // Stop keeps every character: the game stores them all before Run returns.
  const int status = server.Run();
  g_server = nullptr;
  Log(LogLevel::kInfo, "stopped");
  return status;
}
