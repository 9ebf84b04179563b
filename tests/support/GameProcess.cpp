/*
 * Launches the game, learns its automation port from the first line it prints and connects the
 * client to that port. From then on commands go through the client, while the process object is
 * used for waiting and killing. The game's log is a file in a folder of its own, read afresh by
 * each Log() call.
 */
#include "tests/support/GameProcess.h"

#include <fstream>
#include <sstream>

#include "tests/support/TestPaths.h"

namespace wstest {

GameProcess::GameProcess() = default;

GameProcess::~GameProcess() {
  // Members are destroyed after this body, so both temporary folders still exist while the game
  // shuts down.
  if (m_process.Running()) (void)Quit();
}

bool GameProcess::Start(const std::vector<std::string>& extraArgs) {
  ChildProcess::Options options;
  options.program = ProgramPath("wordsearch");
  options.args = {"--headless", "--automation", "0", "--data-dir", m_dataDir.Path().string()};
  options.args.insert(options.args.end(), extraArgs.begin(), extraArgs.end());
  options.stderrFile = m_logDir / "stderr.log";
  if (!m_process.Start(options, m_error)) return false;

  auto first = m_process.ReadLine(std::chrono::seconds(30));
  const std::string prefix = "automation port ";
  // rfind at position 0 is a starts-with test. "automation port 45123" passes and leaves "45123"
  // for stoi below.
  if (!first || first->rfind(prefix, 0) != 0) {
    m_error = "wordsearch did not print its automation port (first line: '" + first.value_or("<none>") +
              "'); log:\n" + Log();
    return false;
  }
  m_port = std::stoi(first->substr(prefix.size()));
  return m_client.Connect(m_port, m_error);
}

bool GameProcess::AnswerDailyCoins(DailyCoins answer, int frames) {
  auto shown = [this] {
    nlohmann::json reply = m_client.Command({{"cmd", "find"}, {"name", "SignInDialog"}});
    return reply.value("ok", false) && reply["object"].is_object() && reply["object"].value("visible", false);
  };
  // Counts in steps of four frames: 200 allows 50 rounds, and 0 only looks at the current state.
  for (int i = 0; i < frames && !shown(); i += 4) (void)m_client.Frames(4);
  if (!shown()) return true;
  nlohmann::json found = m_client.Command({{"cmd", "find"}, {"name", "SignInDialog"}});
  const std::string button = found["object"].value("path", "") +
                             (answer == DailyCoins::Collect ? "/Content/BtnClaim" : "/Content/Close");
  nlohmann::json reply = m_client.Click(button);
  const std::string hit =
      reply.value("hit", nlohmann::json()).is_string() ? reply["hit"].get<std::string>() : "";
  // The hit may be the button or something below it, so its path only has to begin with the
  // button's.
  if (hit.rfind(button, 0) != 0) {
    m_error = "the login coins' button was not hit: " + reply.dump();
    return false;
  }
  for (int i = 0; i < 60 && shown(); ++i) (void)m_client.Frames(4);
  if (shown()) {
    m_error = "the login coins dialog stayed open";
    return false;
  }
  return true;
}

std::string GameProcess::Log() const {
  std::ifstream in(m_logDir / "stderr.log");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int GameProcess::Quit() {
  if (m_client.Connected()) (void)m_client.Command({{"cmd", "quit"}}, std::chrono::seconds(10));
  auto code = m_process.Wait(std::chrono::seconds(10));
  // No exit code within ten seconds means the game did not quit by itself. Stop() then ends it,
  // and its code is dropped in favour of -1.
  if (!code) {
    m_process.Stop();
    return -1;
  }
  return *code;
}

}  // namespace wstest
