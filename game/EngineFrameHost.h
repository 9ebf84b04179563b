#pragma once

#include "game/board/IFrameHost.h"

namespace engine {
class Engine;
}

namespace game {

// IFrameHost on the engine: each job is a scene object under the root whose
// component runs the job every frame and destroys the object when done.
class EngineFrameHost final : public IFrameHost {
 public:
  explicit EngineFrameHost(engine::Engine& engine) : m_engine(engine) {}
  void AddFrameJob(std::string name, std::function<bool()> onFrame) override;

 private:
  engine::Engine& m_engine;
};

}  // namespace game
