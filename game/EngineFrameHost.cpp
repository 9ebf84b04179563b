/*
 * Runs a callback once per Update until it returns true, by giving it a component on its own child
 * of the root.
 */
#include "game/EngineFrameHost.h"

#include "engine/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {
namespace {

class FrameJob final : public engine::Behaviour {
 public:
  explicit FrameJob(std::function<bool()> onFrame) : m_onFrame(std::move(onFrame)) {}
  void Update() override {
    if (m_done) return;
    if (m_onFrame()) {
      m_done = true;
      // Releases whatever the callback captured at once; m_done stops a further Update from
      // calling the emptied function.
      m_onFrame = nullptr;
      GetGameObject().Destroy();
    }
  }

 private:
  std::function<bool()> m_onFrame;
  bool m_done = false;
};

}  // namespace

void EngineFrameHost::AddFrameJob(std::string name, std::function<bool()> onFrame) {
  engine::GameObject& host = m_engine.Root().AddChild(std::move(name));
  host.AddComponent<FrameJob>(std::move(onFrame));
}

}  // namespace game
