#pragma once
// A headless engine without SDL (nothing drawn) and a fixed step, for
// tests of the scene, input, routines and tweens.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"

namespace enginetest {

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineConfig config = engine::EngineConfig::ForTests(m_step);
    config.resourcesDir = std::string(WS_SOURCE_DIR) + "/resources";
    m_engine = engine::Engine::Create(config, engine::CreateNullPlatform());
    ASSERT_TRUE(m_engine);
  }

  // Shut down before the derived fixture's members go (components may log
  // into them from OnDestroy).
  void TearDown() override { m_engine.reset(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) m_engine->RunFrame();
  }

  // A child of the root with a fixed-size rectangle centred at (x, y) in
  // screen space (y-down).
  engine::GameObject& Box(engine::GameObject& parent, const std::string& name, float x, float y, float w,
                          float h) {
    engine::GameObject& o = parent.AddChild(name);
    auto& rt = o.Transform();
    rt.anchorMin = rt.anchorMax = {0, 1};  // parent's top-left
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = {w, h};
    rt.anchoredPosition = {x, -y};
    return o;
  }

  engine::Engine& E() { return *m_engine; }
  engine::GameObject& Root() { return m_engine->Root(); }

  float m_step = 0.1f;  // seconds per frame
  std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace enginetest
