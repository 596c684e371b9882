// varnholt-server: the scripted game server for tests and the demo.
#include "server/server_core.h"
#include "server/server_options.h"

#include <signal.h>

#include <cstdio>
#include <cstring>

namespace {
vh::server::Server* g_server = nullptr;
void OnSignal(int) {
  if (g_server != nullptr) g_server->Stop();
}
}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(vh::server::ServerUsage(), stdout);
      return 0;
    }
  }
  vh::server::ServerOptions options;
  std::string error;
  if (!vh::server::ParseServerArgs(argc, argv, options, error)) {
    std::fprintf(stderr, "varnholt-server: %s\n%s", error.c_str(), vh::server::ServerUsage());
    return 2;
  }
  vh::server::Server server(std::move(options));
  if (!server.Start(error)) {
    std::fprintf(stderr, "varnholt-server: %s\n", error.c_str());
    return 1;
  }
  g_server = &server;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
  const int status = server.Run();
  g_server = nullptr;
  return status;
}
