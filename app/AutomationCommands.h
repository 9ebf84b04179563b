#pragma once
// The commands of the automation port, one JSON object per line in and one
// per line out (protocol in docs/automation.md). Input goes through the
// engine's injected-input path, the same one the mouse and touch use.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class AutomationCommands {
 public:
  static constexpr std::uint64_t kMaxFrames = 100000;  // per "frames" command
  static constexpr int kMaxDragSteps = 1000;

  struct Result {
    nlohmann::json reply;
    bool quit = false;  // the app should stop after sending the reply
  };

  explicit AutomationCommands(engine::Engine& engine) : m_engine(engine) {}

  // Never throws; a malformed command gives {"ok":false,"error":...}.
  [[nodiscard]] Result Execute(std::string_view line);

  // {"path","name","active","visible","interactable","button","rect":[x,y,w,h],"text"?}
  [[nodiscard]] static nlohmann::json Describe(const engine::GameObject& object);

 private:
  Result Dispatch(const nlohmann::json& command);
  void RunFrames(std::uint64_t n);
  engine::Engine& m_engine;
};
