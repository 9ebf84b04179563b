// economy-server --config FILE [--listen HOST:PORT] [--admin-listen HOST:PORT] [--db URL]
#include <csignal>
#include <cstdio>
#include <string>

#include "core/Log.h"
#include "server/EconomyServer.h"

namespace {

// Exit status 2 marks a bad command line; a configuration or start failure exits with 1.
int Usage() {
  std::fprintf(
      stderr,
      "usage: economy-server --config FILE [--listen HOST:PORT] [--admin-listen HOST:PORT] [--db URL]\n"
      "  URL is sqlite:PATH (default from the config) or postgresql://...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string configPath, listen, adminListen, db;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    // An option given last without its value matches no branch and ends in the usage text. A
    // repeated option keeps its last value.
    if (arg == "--config" && hasValue) {
      configPath = argv[++i];
    } else if (arg == "--listen" && hasValue) {
      listen = argv[++i];
    } else if (arg == "--admin-listen" && hasValue) {
      adminListen = argv[++i];
    } else if (arg == "--db" && hasValue) {
      db = argv[++i];
    } else {
      return Usage();
    }
  }
  if (configPath.empty()) return Usage();

  std::string error;
  auto config = wsserver::EconomyConfig::Load(configPath, error);
  if (!config) {
    std::fprintf(stderr, "economy-server: %s\n", error.c_str());
    return 1;
  }
  // The command line wins over the file; an option left out keeps the loaded value.
  if (!listen.empty()) config->listen = listen;
  if (!adminListen.empty()) config->adminListen = adminListen;
  if (!db.empty()) config->database = db;

  // SIGINT and SIGTERM are taken by sigwait below, not by any server thread.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // New threads inherit the signal mask, so this must come before the server is created and
  // started.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  // Writing to a socket the peer has closed then fails with an error instead of ending the
  // process.
  std::signal(SIGPIPE, SIG_IGN);

  auto server = wsserver::EconomyServer::Create(*config, error);
  if (!server || !server->Start(error)) {
    std::fprintf(stderr, "economy-server: %s\n", error.c_str());
    return 1;
  }
  std::printf("listening on %s:%d\nadmin listening on %s:%d\n", server->Host().c_str(), server->Port(),
              server->AdminHost().c_str(), server->AdminPort());
  // Output to a pipe or file is buffered, so without the flush a waiting process would not see the
  // ports.
  std::fflush(stdout);

  int received = 0;
  // The main thread sleeps here until a signal arrives, then stops the server before destroying
  // it.
  sigwait(&signals, &received);
  wslog::Info("[EconomyServer] stopping on signal ", received);
  server->Stop();
  server.reset();
  wslog::Info("[EconomyServer] stopped");
  return 0;
}
