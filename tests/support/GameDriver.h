#pragma once
// A player's hands on a headless game started by GameProcess: find objects
// by name, click them, wait a bounded number of fixed-step frames for a
// condition, take screenshots, and get through the first-login red packet
// the way a player does.
//
//   wstest::GameDriver player(game);
//   player.LogIn();
//   player.Click(player.PathOf("DrawMainManager") + "/Card/Close");

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace wstest {

class GameProcess;

class GameDriver {
 public:
  // Screenshots go to WS_SCREENSHOT_DIR when set, else to `folder`.
  GameDriver(GameProcess& game, std::filesystem::path folder);

  [[nodiscard]] nlohmann::json State();
  // The first object of that name (active or not), or null.
  [[nodiscard]] nlohmann::json FindName(const std::string& name);
  [[nodiscard]] std::string PathOf(const std::string& name);
  [[nodiscard]] bool Shown(const std::string& name);
  [[nodiscard]] bool ActiveAt(const std::string& path);
  // The text of the object at `path` ("" when it has none).
  [[nodiscard]] std::string TextAt(const std::string& path);
  // Every text under the first object of that name, one a line.
  [[nodiscard]] std::string TreeText(const std::string& name);
  // Runs four frames at a time until `done`, at most `rounds` times.
  [[nodiscard]] bool Until(const std::function<bool()>& done, int rounds = 300);
  // Clicks the object; false with the reason in `error` when nothing was hit.
  [[nodiscard]] bool Click(const std::string& path, std::string& error, int settleFrames = 4);
  // A vertical drag from the middle of the object by `dy` screen pixels (negative = up).
  [[nodiscard]] bool DragUp(const std::string& path, float dy, std::string& error);
  void Frames(int n);
  [[nodiscard]] bool Screenshot(const std::string& name);
  // Waits for the session, opens and closes the first-login red packet when
  // it comes, waits for the red-packet panel and collects the day's login
  // coins. False with the reason.
  [[nodiscard]] bool LogIn(std::string& error);
  // Collects the day's login coins when their dialog comes within a few
  // seconds of game time, as a player does. False with the reason.
  [[nodiscard]] bool CollectDailyCoins(std::string& error);
  [[nodiscard]] std::string LogTail(std::size_t chars = 4000) const;

 private:
  GameProcess& m_game;
  std::filesystem::path m_folder;
};

}  // namespace wstest
