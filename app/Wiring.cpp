// Start-up wiring: every subsystem is created and connected here, one block
// each, in start-up order. A block keeps what it creates alive with
// context.Keep(...), connects per-frame work to the engine's hooks, and may
// add its part of the automation state with AutomationState::Register.
// Nothing outside this file depends on the automation port.

#include "app/Wiring.h"

#include "app/AutomationState.h"
#include "app/WiringContext.h"
#include "engine/Engine.h"
#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "storage/LocalSaveMgr.h"
#include "storage/UserDefault.h"

namespace {

// Title screen: shown until the game's screens are wired in below.
void BuildTitleScreen(WiringContext& context) {
  engine::GameObject& title = context.engine.Root().AddChild("Title");
  title.Transform().StretchToParent();
  auto& text = title.AddComponent<engine::Text>();
  text.SetText("Word Search");
  text.SetFontSize(64);
}

}  // namespace

void Wiring::Build(WiringContext& context) {
  // Stored settings: written to the data folder when they change, at most
  // once per frame.
  context.Keep(std::make_unique<engine::ScopedConnection>(
      context.engine.OnFrameEnd.Connect([] { UserDefault::getInstance().SaveIfChanged(); })));

  // Automation state common to every build: the screen size.
  AutomationState::Register("screen", [&engine = context.engine] {
    const engine::Vector2 size = engine.ScreenSize();
    return nlohmann::json{{"width", size.x}, {"height", size.y}};
  });

  // First screen.
  BuildTitleScreen(context);
}
