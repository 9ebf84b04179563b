// End to end: wordsearch started headless with the automation port, driven
// the way a tester drives it.

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>

#include "tests/support/ChildProcess.h"
#include "tests/support/GameProcess.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Compares the first eight bytes with the PNG signature. A missing or shorter file reads fewer
// than eight bytes, so gcount makes it false; the rest of the image isn't examined.
bool IsPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[8] = {};
  in.read(head, 8);
  return in.gcount() == 8 && std::string(head, 8) == "\x89PNG\r\n\x1a\n";
}

// Each test gets its own game process with the button template loaded, so clicks counted in one
// test don't show in another.
class AutomationPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Start()) << game.Error();
    json loaded = client().Command({{"cmd", "load"}, {"template", "Prefabs/Test/ButtonTest"}});
    ASSERT_EQ(loaded["ok"], true) << loaded.dump();
    // The game decides where the template goes in the tree, so the other paths are built from the
    // one it reports.
    root = loaded["path"].get<std::string>();
    ASSERT_EQ(client().Frames(2)["ok"], true);
  }
  wstest::AutomationClient& client() { return game.Client(); }
  std::string StatusText() {
    json found = client().Find(root + "/Status");
    EXPECT_EQ(found["ok"], true) << found.dump();
    // The fallback turns a missing text into a readable mismatch instead of an exception.
    return found["object"].value("text", "<no text>");
  }

  wstest::GameProcess game;
  std::string root;
};

TEST_F(AutomationPortTest, ClickingTheTemplateButtonChangesItsText) {
  EXPECT_EQ(StatusText(), "Not clicked");

  json click = client().Click(root + "/Button");
  ASSERT_EQ(click["ok"], true) << click.dump();
  // The click reports success before the frame runs; the text is read after one so that the game
  // has handled it.
  ASSERT_EQ(client().Frames(1)["ok"], true);
  EXPECT_EQ(StatusText(), "Clicked 1");

  // The same button hit by a point, read from the tree.
  json tree = client().Command({{"cmd", "tree"}});
  ASSERT_EQ(tree["ok"], true);
  json button;
  // Searches the whole list, since the button's place in the tree output isn't fixed.
  for (const json& o : tree["objects"])
    if (o["path"] == root + "/Button") button = o;
  ASSERT_TRUE(button.is_object()) << "button missing from the tree";
  EXPECT_EQ(button["interactable"], true);
  EXPECT_EQ(button["visible"], true);
  const auto& r = button["rect"];
  // The rect holds x, y, width and height, so the middle is x + width / 2 and y + height / 2.
  const double x = r[0].get<double>() + r[2].get<double>() / 2,
               y = r[1].get<double>() + r[3].get<double>() / 2;
  ASSERT_EQ(client().Command({{"cmd", "click"}, {"x", x}, {"y", y}})["ok"], true);
  ASSERT_EQ(client().Frames(1)["ok"], true);
  EXPECT_EQ(StatusText(), "Clicked 2");

  // Pressing on the button and dragging away is no click.
  ASSERT_EQ(client().Command({{"cmd", "drag"}, {"from", {x, y}}, {"to", {x, y + 400}}, {"steps", 8}})["ok"],
            true);
  ASSERT_EQ(client().Frames(1)["ok"], true);
  // The pointer was released 400 below the button, so the count has to stay at 2.
  EXPECT_EQ(StatusText(), "Clicked 2");

  // Finding by name gives the same object as by path.
  json byName = client().Command({{"cmd", "find"}, {"name", "Status"}});
  ASSERT_EQ(byName["ok"], true);
  EXPECT_EQ(byName["object"]["text"], "Clicked 2");
}

TEST_F(AutomationPortTest, FramesRunOnlyOnCommand) {
  // Asking for the state must not run a frame itself; the repeated calls below would show it.
  const auto frame = [&] { return client().State()["state"]["frame"].get<std::uint64_t>(); };
  const std::uint64_t start = frame();
  EXPECT_EQ(frame(), start);
  EXPECT_EQ(frame(), start);
  // The game is driven step by step: after 7 frames on command the count is start + 7, and it
  // stays there however much time passes between commands.
  json ran = client().Frames(7);
  ASSERT_EQ(ran["ok"], true);
  EXPECT_EQ(ran["frame"], start + 7);
  EXPECT_EQ(frame(), start + 7);

  json state = client().State();
  EXPECT_TRUE(state["state"].contains("screen")) << state.dump();
}

TEST_F(AutomationPortTest, MalformedCommandsGetAnErrorAndTheGameGoesOn) {
  // The lines range from text that isn't JSON, through a missing or unknown command, to known
  // commands with missing, mistyped or out-of-range arguments and names that don't exist. The huge
  // frame count must be refused, not run.
  const std::vector<std::string> lines = {
      "not json",
      "[1, 2]",
      "{}",
      R"({"cmd": 5})",
      R"({"cmd": "fly"})",
      R"({"cmd": "find"})",
      R"({"cmd": "find", "path": "No/Such/Object"})",
      R"({"cmd": "click", "name": "NoSuchName"})",
      R"({"cmd": "click", "x": "left", "y": 3})",
      R"({"cmd": "frames", "n": -1})",
      R"({"cmd": "frames", "n": "ten"})",
      R"({"cmd": "frames", "n": 1e12})",
      R"({"cmd": "drag", "from": [1], "to": [2, 3]})",
      R"({"cmd": "drag", "from": [1, 2], "to": [2, 3], "steps": 0})",
      R"({"cmd": "key", "key": "home"})",
      R"({"cmd": "pointer", "action": "hover", "x": 1, "y": 1})",
      R"({"cmd": "screenshot"})",
      R"({"cmd": "screenshot", "path": "/nonexistent-dir/x.png"})",
      R"({"cmd": "load", "template": "Prefabs/No/Such"})",
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    // Sent as a raw line, because Command takes a JSON value and some of these are not JSON.
    ASSERT_TRUE(client().SendLine(line));
    auto reply = client().ReadLine(10s);
    ASSERT_TRUE(reply.has_value()) << "no reply";
    // Parsing without exceptions lets a broken reply fail the next check with its text shown.
    json r = json::parse(*reply, nullptr, false);
    ASSERT_TRUE(r.is_object()) << *reply;
    EXPECT_EQ(r["ok"], false);
    // An error must come with a message, so an empty one fails too.
    EXPECT_TRUE(r["error"].is_string() && !r["error"].get<std::string>().empty()) << *reply;
  }
  // The id of a command comes back with its reply, errors included.
  json withId = client().Command({{"cmd", "fly"}, {"id", 42}});
  EXPECT_EQ(withId["id"], 42);
  EXPECT_EQ(client().Frames(1)["ok"], true);
  // The click and drag lines above were refused as a whole, so the button has no click to show.
  EXPECT_EQ(StatusText(), "Not clicked");
}

TEST_F(AutomationPortTest, ScreenshotAndQuit) {
  // Written to the game's own data directory, apart from other runs.
  const std::string png = game.DataDir() / "shot.png";
  json shot = client().Command({{"cmd", "screenshot"}, {"path", png}});
  ASSERT_EQ(shot["ok"], true) << shot.dump();
  EXPECT_TRUE(IsPng(png));
  // The value is the exit code, so quitting on command must count as a normal end.
  EXPECT_EQ(game.Quit(), 0);
}

TEST(AutomationPortStopTest, TerminationSignalEndsTheGameNormally) {
  wstest::GameProcess game;
  const std::string png = game.DataDir() / "on-stop.png";
  ASSERT_TRUE(game.Start({"--screenshot", png})) << game.Error();
  // The game has to be up and running frames before it is stopped.
  ASSERT_EQ(game.Client().Frames(3)["ok"], true);
  EXPECT_EQ(game.Process().Stop(), 0);
  // The picture asked for on the command line is taken on the way out, so its presence shows that
  // the game closed down in order and wasn't just cut off.
  EXPECT_TRUE(IsPng(png));
}

// --server-list reaches the server client, whose start-up request goes out
// through the app's HTTP client as frames run.
TEST(AutomationPortServerListTest, StartUpRequestGoesToTheGivenServerList) {
  wstest::LoopbackHttpServer server;
  // The handler runs on a server thread while the test reads the count, hence the atomic here and
  // the mutex around body.
  std::atomic<int> requests{0};
  std::string body;
  std::mutex mutex;
  server.Server().Post("/list/getserverlist.php", [&](const httplib::Request& req, httplib::Response& res) {
    {
      std::lock_guard lock(mutex);
      body = req.get_param_value("data");
    }
    // Raised after body is stored, so whoever sees the count go up finds the body already filled.
    ++requests;
    res.set_content("{}", "application/json");
  });
  wstest::TempDir dir;
  // The config names a different address, so a request that arrives at this server proves that the
  // command line wins over the file.
  std::ofstream(dir / "client.json")
      << R"({"net": {"EncryptPWD": "TestPhrase", "serverListUrl": "http://unused/"}})";

  wstest::GameProcess game;
  ASSERT_TRUE(
      game.Start({"--config", dir / "client.json", "--server-list", server.Url("/list/getserverlist.php")}))
      << game.Error();
  if (!game.Client().State()["state"].contains("cash")) GTEST_SKIP() << "built without the server client";
  // The request needs frames to get out, and how many isn't fixed. The loop stops at the first one
  // seen and gives up after 200 rounds of 5 frames, 1000 in all.
  for (int i = 0; i < 200 && requests == 0; ++i) ASSERT_EQ(game.Client().Frames(5)["ok"], true);
  EXPECT_GE(requests.load(), 1) << game.Log();
  std::lock_guard lock(mutex);
  EXPECT_FALSE(body.empty());  // the enciphered request in the "data" field
}

// The command line seen from outside: exit codes and the screenshot on quit.
TEST(WordsearchProcessTest, ExitCodesAndScreenshotOnQuit) {
  // Declared before the cases, which build their paths from it.
  wstest::TempDir dir;
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    bool writesPng;
  };
  const std::string png = dir / "out.png";
  // Exit code 2 stands for a start that was refused: an unknown option, a frame count that isn't a
  // number, or a config file that can't be opened. Help ends with 0 but draws nothing, so it
  // leaves no picture.
  const std::vector<Case> cases = {
      {{"--headless", "--frames", "30", "--screenshot", png, "--data-dir", dir / "data"}, 0, true},
      {{"--bogus"}, 2, false},
      {{"--frames", "zero"}, 2, false},
      {{"--headless", "--frames", "1", "--config", dir / "missing.json", "--data-dir", dir / "data"},
       2,
       false},
      {{"--help"}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    // The first case writes this file; left in place, it would make the later ones look as if they
    // had written it too.
    std::filesystem::remove(png);
    wstest::ChildProcess process;
    std::string error;
    ASSERT_TRUE(process.Start({wstest::ProgramPath("wordsearch"), c.args, {}, "", dir / "stderr.log"}, error))
        << error;
    // A process that hangs fails the case after a minute instead of blocking the whole run.
    EXPECT_EQ(process.Wait(60s), c.exitCode);
    EXPECT_EQ(IsPng(png), c.writesPng);
  }
}

}  // namespace
