// economy-server as an operator starts it: clear refusals, a clean stop.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/server/ServerProcess.h"
#include "tests/server/TestServer.h"

namespace wstest {
namespace {

// This test's files, in a fresh folder of its own removed when the test ends.
const std::filesystem::path& Folder() {
  // The single instance is static, so tests in one process share the folder and it is removed at
  // process exit. The error_code overload keeps a failed removal from throwing out of the
  // destructor.
  struct Owned {
    std::filesystem::path path;
    ~Owned() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Owned folder{[] {
    std::string pattern = (std::filesystem::temp_directory_path() / "command-line-XXXXXX").string();
    // mkdtemp() replaces the six X characters in place, so it needs a writable buffer and pattern
    // holds the real folder name afterwards. ADD_FAILURE marks the test as failed but lets it run
    // on.
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a folder from " << pattern;
    return std::filesystem::path(pattern);
  }()};
  return folder.path;
}

std::string WriteConfig(const std::string& name, const std::string& text) {
  const auto path = Folder() / name;
  // The temporary stream closes at the end of this statement, so the text is on disk before a
  // server process opens the file.
  std::ofstream(path) << text;
  return path.string();
}

TEST(CommandLineTest, RefusesToStartWithAClearMessage) {
  // A valid config for the later rows, so that they fail on their own option and not on the file.
  const std::string good = WriteConfig("good.json", TestConfigJson().dump());
  const std::string db = "sqlite:" + (Folder() / "economy.db").string();
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* message;
  };
  // Each row has one thing wrong with it. The PostgreSQL row sets connect_timeout=2 to bound the
  // wait, and the last row names a usable database so that the listen address is the only fault.
  const Case cases[] = {
      {"no config", {}, "usage"},
      {"unknown option", {"--config", good, "--frobnicate"}, "usage"},
      {"missing file", {"--config", "/nonexistent/economy.json"}, "cannot read the config file"},
      {"not JSON", {"--config", WriteConfig("bad.json", "{\"passPhrase\": ")}, "not a JSON object"},
      {"no pass phrase",
       {"--config", WriteConfig("nopass.json", R"({"adminToken": "0123456789abcdef"})")},
       "passPhrase"},
      {"unknown database", {"--config", good, "--db", "mysql://x"}, "unknown database URL"},
      {"unreachable PostgreSQL",
       {"--config", good, "--db", "postgresql://127.0.0.1:1/none?connect_timeout=2"},
       "cannot connect to PostgreSQL"},
      {"unwritable SQLite file", {"--config", good, "--db", "sqlite:/nonexistent/dir/e.db"}, "cannot open"},
      {"bad listen address", {"--config", good, "--db", db, "--listen", "nowhere"}, "bad listen address"},
  };
  for (const auto& c : cases) {
    // The trace names the row in a failure message, and the EXPECT checks let the remaining rows
    // run after one fails.
    SCOPED_TRACE(c.name);
    std::string output;
    EXPECT_NE(ServerProcess::RunToExit(c.args, output), 0);
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
    // Whatever the reason for the refusal, its message must not reveal the pass phrase.
    EXPECT_EQ(output.find(kTestPass), std::string::npos);
  }
}

TEST(CommandLineTest, StopsCleanlyOnSigtermAndSigint) {
  const std::string config = WriteConfig("stop.json", TestConfigJson().dump());
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    std::string error;
    // A database file per signal means the second server does not open what the first one left
    // behind.
    const auto file = Folder() / ("stop-" + std::to_string(sig) + ".db");
    ServerProcess server(config, "sqlite:" + file.string());
    // A server that did not start cannot show how it stops, so this ends the test, whereas a
    // failed exit status for SIGTERM still lets SIGINT be tried.
    ASSERT_TRUE(server.Start(error)) << error;
    EXPECT_EQ(server.Stop(sig), 0);
  }
}

}  // namespace
}  // namespace wstest
