/*
 * Checks how a component that should exist once is registered, refused a second time and looked up
 * again, in one run where each step builds on the state left by the one before.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/SingletonComponent.h"

namespace game {
namespace {

class Probe : public SingletonComponent<Probe> {};

TEST(SingletonComponentTest, RegistersTheFirstAndRefusesASecond) {
  auto eng = engine::Engine::Create(engine::EngineConfig::ForTests(), engine::CreateNullPlatform());
  ASSERT_TRUE(eng);
  {
    wslog::Capture log;
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("[SingletonComponent] Returning null instance for component of type Probe."));
  }
  Probe& first = eng->Root().AddChild("first").AddComponent<Probe>();
  eng->RunFrame();
  EXPECT_TRUE(Probe::Exists());
  EXPECT_EQ(Probe::Instance(), &first);
  wslog::Capture log;
  eng->Root().AddChild("second").AddComponent<Probe>();
  eng->RunFrame();
  EXPECT_TRUE(log.Contains("[SingletonComponent] Instance already set for type Probe"));
  EXPECT_EQ(Probe::Instance(), &first);
  // The refused second probe stays alive in the scene but does not take the free place by itself,
  // so Exists is false after this frame until Instance is called.
  first.GetGameObject().Destroy();
  eng->RunFrame();
  EXPECT_FALSE(Probe::Exists());
  // The next call finds the live one that was refused before.
  Probe* found = Probe::Instance();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetGameObject().Name(), "second");
}

}  // namespace
}  // namespace game
