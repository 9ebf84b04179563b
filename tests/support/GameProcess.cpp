#include "tests/support/GameProcess.h"

#include <fstream>
#include <sstream>

#include "tests/support/TestPaths.h"

namespace wstest {

GameProcess::GameProcess() = default;

GameProcess::~GameProcess() {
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
  if (!first || first->rfind(prefix, 0) != 0) {
    m_error = "wordsearch did not print its automation port (first line: '" + first.value_or("<none>") +
              "'); log:\n" + Log();
    return false;
  }
  m_port = std::stoi(first->substr(prefix.size()));
  return m_client.Connect(m_port, m_error);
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
  if (!code) {
    m_process.Stop();
    return -1;
  }
  return *code;
}

}  // namespace wstest
