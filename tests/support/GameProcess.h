#pragma once
// wordsearch started headless with the automation port on a free port and
// a fresh data folder, connected and ready for commands:
//
//   wstest::GameProcess game;
//   ASSERT_TRUE(game.Start({"--config", cfg})) << game.Error();
//   game.Client().Frames(10);
//   auto reply = game.Client().Click("Canvas/Home/Start");
//
// Frames advance only on "frames" commands. The destructor quits the game
// (or kills it after a grace period).

#include <string>
#include <vector>

#include "tests/support/AutomationClient.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace wstest {

class GameProcess {
 public:
  GameProcess();
  ~GameProcess();

  // Extra arguments go after --headless --automation 0 --data-dir DIR
  // (a later --data-dir wins). Program: ProgramPath("wordsearch").
  [[nodiscard]] bool Start(const std::vector<std::string>& extraArgs = {});
  [[nodiscard]] const std::string& Error() const { return m_error; }

  [[nodiscard]] AutomationClient& Client() { return m_client; }
  [[nodiscard]] ChildProcess& Process() { return m_process; }
  [[nodiscard]] int Port() const { return m_port; }
  [[nodiscard]] const TempDir& DataDir() const { return m_dataDir; }
  // The game's standard error so far (its log).
  [[nodiscard]] std::string Log() const;

  // Answers the day's login coins dialog as a player does, when it comes
  // within `frames` frames: Collect takes the coins, Close leaves them (for
  // tests that start from no coins). True also when it did not come; false
  // with the reason in Error().
  enum class DailyCoins { Collect, Close };
  [[nodiscard]] bool AnswerDailyCoins(DailyCoins answer, int frames = 200);

  // Sends "quit" and waits for the exit code (-1 when it had to be killed).
  int Quit();

 private:
  TempDir m_dataDir{"ws-game"};
  TempDir m_logDir{"ws-game-log"};
  ChildProcess m_process;
  AutomationClient m_client;
  int m_port = 0;
  std::string m_error;
};

}  // namespace wstest
