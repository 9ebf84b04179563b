/*
 * Turns a player's actions into automation commands and reads the JSON replies. Lookups by name or
 * path feed the clicks, drags and conditions, and a reply without "ok" becomes an empty value,
 * false or an error text. Game time moves through Frames() and Until(), so a condition is polled
 * between short runs of frames. LogIn() chains these pieces in the order in which the game shows
 * its windows.
 */
#include "tests/support/GameDriver.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/support/GameProcess.h"

namespace wstest {

namespace {

using nlohmann::json;

constexpr const char* kLoginReward = "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UILoginReward";

}  // namespace

// Keeps a reference to the game, which therefore has to outlive the driver.
GameDriver::GameDriver(GameProcess& game, std::filesystem::path folder)
    : m_game(game), m_folder(std::move(folder)) {}

json GameDriver::State() {
  json reply = m_game.Client().State();
  return reply.value("ok", false) ? reply["state"] : json::object();
}

json GameDriver::FindName(const std::string& name) {
  json reply = m_game.Client().Command({{"cmd", "find"}, {"name", name}});
  return reply.value("ok", false) ? reply["object"] : json();
}

std::string GameDriver::PathOf(const std::string& name) {
  const json o = FindName(name);
  return o.is_object() ? o.value("path", "") : "";
}

bool GameDriver::Shown(const std::string& name) {
  const json o = FindName(name);
  return o.is_object() && o.value("visible", false);
}

bool GameDriver::ActiveAt(const std::string& path) {
  json reply = m_game.Client().Find(path);
  return reply.value("ok", false) && reply["object"].is_object() && reply["object"].value("active", false);
}

std::string GameDriver::TextAt(const std::string& path) {
  json reply = m_game.Client().Find(path);
  if (!reply.value("ok", false) || !reply["object"].is_object()) return "";
  return reply["object"].value("text", "");
}

// Resolves the name to a path, asks for the tree below it and joins the texts of active objects;
// inactive ones are left out.
std::string GameDriver::TreeText(const std::string& name) {
  json reply = m_game.Client().Command({{"cmd", "tree"}, {"path", PathOf(name)}});
  std::string text;
  if (!reply.value("ok", false)) return text;
  for (const json& o : reply.value("objects", json::array()))
    if (o.contains("text") && o.value("active", false)) text += o.value("text", "") + "\n";
  return text;
}

// Tests the condition before running any frames, and once more after the last round. With 60
// rounds that is at most 240 frames and 61 tests, so `done` should be cheap to repeat.
bool GameDriver::Until(const std::function<bool()>& done, int rounds) {
  for (int i = 0; i < rounds; ++i) {
    if (done()) return true;
    (void)m_game.Client().Frames(4);
    // Lets the server's replies arrive between frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

bool GameDriver::Click(const std::string& path, std::string& error, int settleFrames) {
  json reply = m_game.Client().Command({{"cmd", "click"}, {"path", path}});
  // A command can succeed and still hit nothing; a null or absent "hit" counts as a failure too.
  if (!reply.value("ok", false) || reply.value("hit", json()).is_null()) {
    error = path + " was not clicked: " + reply.dump();
    return false;
  }
  Frames(settleFrames);
  return true;
}

bool GameDriver::DragUp(const std::string& path, float dy, std::string& error) {
  json reply = m_game.Client().Find(path);
  if (!reply.value("ok", false) || !reply["object"].is_object()) {
    error = path + " not found: " + reply.dump();
    return false;
  }
  const json rect = reply["object"]["rect"];
  // The rectangle is read as x, y, width, height: [100, 200, 80, 40] gives the middle (140, 220),
  // and a dy of -50 ends the drag at (140, 170).
  const float x = rect[0].get<float>() + rect[2].get<float>() / 2;
  const float y = rect[1].get<float>() + rect[3].get<float>() / 2;
  const int steps = 12;
  reply = m_game.Client().Command({{"cmd", "drag"}, {"from", {x, y}}, {"to", {x, y + dy}}, {"steps", steps}});
  if (!reply.value("ok", false)) {
    error = "drag on " + path + " failed: " + reply.dump();
    return false;
  }
  Frames(2);
  return true;
}

void GameDriver::Frames(int n) {
  if (n > 0) (void)m_game.Client().Frames(n);
}

bool GameDriver::Screenshot(const std::string& name) {
  const char* dir = std::getenv("WS_SCREENSHOT_DIR");
  // An empty variable counts as unset, so the driver's own folder is used.
  const std::filesystem::path folder = dir && *dir ? std::filesystem::path(dir) : m_folder;
  std::filesystem::create_directories(folder);
  json reply = m_game.Client().Command({{"cmd", "screenshot"}, {"path", (folder / name).string()}});
  return reply.value("ok", false);
}

bool GameDriver::LogIn(std::string& error) {
  if (!Until([&] { return State()["cash"].value("entry", false); })) {
    error = "no session: " + State().dump() + LogTail();
    return false;
  }
  const std::string packet = std::string(kLoginReward) + "/RedPacket";
  const std::string close = std::string(kLoginReward) + "/Panel/btnClose";
  // The packet is optional. When it has not appeared after 60 rounds, the login goes straight on
  // to the panel.
  if (Until([&] { return ActiveAt(packet); }, 60)) {
    Frames(30);
    if (!Click(packet, error)) return false;
    if (!Until([&] { return ActiveAt(close); }, 60)) return error = "the red packet did not open", false;
    if (!Click(close, error)) return false;
    // ActiveAt() is also false for a path that is not found, so this wait ends whether the window
    // is hidden or destroyed.
    if (!Until([&] { return !ActiveAt(kLoginReward); }, 20)) return error = "the red packet stayed", false;
  }
  if (!Until([&] { return State()["redpacket"].value("panelShown", false); })) {
    error = "no red-packet panel: " + State().dump();
    return false;
  }
  return CollectDailyCoins(error);
}

bool GameDriver::CollectDailyCoins(std::string& error) {
  // The balance is read before the dialog is answered, as the baseline for the payment check
  // below.
  const int coins = State()["game"].value("coins", 0);
  const bool came = Until([&] { return Shown("SignInDialog"); }, 15);
  // The wait is already over, so 0 frames are passed: a dialog that is up gets answered, and a
  // missing one counts as success.
  if (!m_game.AnswerDailyCoins(GameProcess::DailyCoins::Collect, 0)) return error = m_game.Error(), false;
  // A higher balance is required only if the dialog was seen; without it there was nothing to
  // collect.
  if (came && State()["game"].value("coins", 0) <= coins)
    return error = "the login coins were not paid", false;
  return true;
}

// With a log of 5000 characters and the default of 4000, the text from offset 1000 on is returned.
std::string GameDriver::LogTail(std::size_t chars) const {
  const std::string log = m_game.Log();
  return log.size() > chars ? log.substr(log.size() - chars) : log;
}

}  // namespace wstest
