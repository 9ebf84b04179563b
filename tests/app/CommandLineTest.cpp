/*
 * Feeds argument lists to CommandLine::Parse together with a made-up environment, so results don't
 * depend on the variables of the machine running the tests. Parse either returns options, or no
 * options with a message and an exit code. The tables cover accepted values, refused values with
 * part of their message, help, and the folders chosen when no option names them.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/CommandLine.h"
#include "tests/support/TempDir.h"

namespace {

// Builds an environment from a plain map. A name missing from the map gives nullopt, while a name
// mapped to "" gives an empty string, so tests can tell an unset variable from an empty one.
CommandLine::Environment FakeEnvironment(std::map<std::string, std::string> vars, std::string builtIn = "") {
  CommandLine::Environment env;
  // The lambda owns the map, so the environment stays usable after this function returns. Its
  // captures are const, which is why it looks names up with find and not with operator[].
  env.getEnv = [vars = std::move(vars)](const std::string& name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
  env.executablePath = "/nonexistent/bin/wordsearch";
  env.builtInResourcesDir = std::move(builtIn);
  return env;
}

TEST(CommandLineTest, GoodArguments) {
  const auto env = FakeEnvironment({{"HOME", "/home/p"}});
  struct Case {
    std::vector<std::string> args;
    std::function<bool(const AppOptions&)> check;
  };
  const std::vector<Case> cases = {
      {{},
       [](const AppOptions& o) {
         return !o.headless && o.frames == 0 && !o.automationPort && o.fixedStepMs == 0;
       }},
      {{"--headless", "--frames", "30", "--screenshot", "out.png"},
       [](const AppOptions& o) { return o.headless && o.frames == 30 && o.screenshotPath == "out.png"; }},
      {{"--frames=5"}, [](const AppOptions& o) { return o.frames == 5; }},
      {{"--automation", "0"}, [](const AppOptions& o) { return o.automationPort == 0; }},
      {{"--automation=65535"}, [](const AppOptions& o) { return o.automationPort == 65535; }},
      {{"--fixed-step-ms", "16"}, [](const AppOptions& o) { return o.fixedStepMs == 16; }},
      {{"--data-dir", "/d", "--resources", "/", "--config", "c.json", "--server-list", "http://h/l.php"},
       [](const AppOptions& o) {
         // "/" is used for the resources because that option must name an existing folder; the bad
         // cases below refuse one that doesn't exist. The data folder "/d" is accepted although
         // nothing here creates it.
         return o.dataDir == "/d" && o.resourcesDir == "/" && o.configFile == "c.json" &&
                o.serverListUrl == "http://h/l.php";
       }},
      // A value may itself start with a dash or hold '='.
      {{"--data-dir", "-odd", "--server-list=http://h/x.php?a=b"},
       [](const AppOptions& o) { return o.dataDir == "-odd" && o.serverListUrl == "http://h/x.php?a=b"; }},
      // The last of a repeated option wins.
      {{"--frames", "1", "--frames", "2"}, [](const AppOptions& o) { return o.frames == 2; }},
      {{"--safe-area", "64,0,24,0"},
       [](const AppOptions& o) { return o.safeArea == engine::SafeArea{64, 0, 24, 0}; }},
      {{"--render-template", "Prefabs/UIReborn", "--out", "r.png"},
       [](const AppOptions& o) {
         // No --size is given, so this also pins the default picture size of 720 by 1280.
         return o.renderTemplate == "Prefabs/UIReborn" && o.renderOut == "r.png" && o.renderWidth == 720 &&
                o.renderHeight == 1280;
       }},
      {{"--render-template=Prefabs/X", "--out=x.png", "--size", "1080x1920"},
       [](const AppOptions& o) { return o.renderWidth == 1080 && o.renderHeight == 1920; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    CommandLineResult r = CommandLine::Parse(c.args, env);
    // This has to be fatal, since the check below dereferences the options.
    ASSERT_TRUE(r.options.has_value()) << r.message;
    EXPECT_TRUE(c.check(*r.options));
  }
}

TEST(CommandLineTest, BadArgumentsGiveAMessageAndExitCode2) {
  const auto env = FakeEnvironment({{"HOME", "/home/p"}});
  struct Case {
    std::vector<std::string> args;
    std::string messagePart;
  };
  // Many rows sit just past a limit or differ in one detail. 65535 is a good port and 65536 is
  // not; 1001 is refused as a step. "-3" is taken as the value of --frames, so the complaint is
  // about the number and not about an unknown option. An empty value is likewise a bad number,
  // while a missing one "needs a value". Three safe area numbers fail on the count, but four with
  // a -1 fail on the range.
  const std::vector<Case> cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"--frames"}, "'--frames' needs a value"},
      {{"--frames", "0"}, "--frames needs a positive whole number"},
      {{"--frames", "-3"}, "--frames needs a positive whole number"},
      {{"--frames", "3x"}, "--frames needs a positive whole number"},
      {{"--frames", ""}, "--frames needs a positive whole number"},
      {{"--fixed-step-ms", "0"}, "--fixed-step-ms"},
      {{"--fixed-step-ms", "1001"}, "--fixed-step-ms"},
      {{"--fixed-step-ms", "16.6"}, "--fixed-step-ms"},
      {{"--automation", "65536"}, "--automation needs a port"},
      {{"--automation", "-1"}, "--automation needs a port"},
      {{"--automation", "http"}, "--automation needs a port"},
      {{"--headless=yes"}, "takes no value"},
      {{"--safe-area", "64,0,24"}, "--safe-area: the safe area needs four numbers"},
      {{"--safe-area", "64,0,-1,0"}, "--safe-area: the safe area is four numbers"},
      {{"--data-dir", ""}, "non-empty value"},
      {{"--screenshot"}, "needs a value"},
      {{"--resources", "/nonexistent/resources"}, "is not a folder"},
      {{"--render-template", "Prefabs/X"}, "--render-template and --out go together"},
      {{"--out", "x.png"}, "--render-template and --out go together"},
      {{"--render-template", "Prefabs/X", "--out", "x.png", "--size", "720"}, "--size needs WIDTHxHEIGHT"},
      {{"--render-template", "Prefabs/X", "--out", "x.png", "--size", "8x8"}, "--size needs WIDTHxHEIGHT"},
      {{"--render-template", "Prefabs/X", "--out", "x.png", "--size", "720x-1"}, "--size needs WIDTHxHEIGHT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    CommandLineResult r = CommandLine::Parse(c.args, env);
    EXPECT_FALSE(r.options.has_value());
    EXPECT_EQ(r.exitCode, CommandLine::kExitBadArguments);
    // Only a part of the message is compared, so the wording around it can change without breaking
    // the test.
    EXPECT_NE(r.message.find(c.messagePart), std::string::npos) << r.message;
  }
}

TEST(CommandLineTest, HelpWinsAndExitsWithZero) {
  // The environment is empty, so help must work even without HOME. The last row puts a valid
  // option first to show that help still wins over it.
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"--headless", "--help"}}) {
    CommandLineResult r = CommandLine::Parse(args, FakeEnvironment({}));
    EXPECT_FALSE(r.options.has_value());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.message.find("--automation PORT"), std::string::npos);
  }
}

TEST(CommandLineTest, DefaultFolders) {
  // A folder that really exists, needed because a built-in resources path is used only when it is
  // there. It must live until the loop below is done.
  wstest::TempDir resources;
  struct Case {
    std::map<std::string, std::string> vars;
    std::string builtIn;
    std::string dataDir;
    std::string resourcesDir;
  };
  // The first row has both variables, and XDG_DATA_HOME wins: "/x" becomes "/x/wordsearch". The
  // second has only HOME, which gets "/.local/share/wordsearch" appended. In the third
  // XDG_DATA_HOME is set but empty and counts as unset, and the missing built-in folder falls back
  // to the relative "resources".
  const std::vector<Case> cases = {
      {{{"XDG_DATA_HOME", "/x"}, {"HOME", "/home/p"}},
       resources.Path().string(),
       "/x/wordsearch",
       resources.Path().string()},
      {{{"HOME", "/home/p"}}, "", "/home/p/.local/share/wordsearch", "resources"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
       "/missing/resources",
       "/home/p/.local/share/wordsearch",
       "resources"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataDir);
    CommandLineResult r = CommandLine::Parse({}, FakeEnvironment(c.vars, c.builtIn));
    ASSERT_TRUE(r.options);
    EXPECT_EQ(r.options->dataDir, c.dataDir);
    EXPECT_EQ(r.options->resourcesDir, c.resourcesDir);
  }
}

}  // namespace
