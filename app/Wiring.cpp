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
#ifdef WS_HAVE_NET
#include "net/LogGame.h"
#include "net/RedPacketData.h"
#include "net/engine/EngineHttpTransport.h"
#include "net/engine/EngineNetScheduler.h"
#endif
#ifdef WS_HAVE_CASH
#include "activities/withdraw/CashWiring.h"
#include "ui/UIBaseView.h"
#include "ui/ViewContoller.h"
#include "ads/OfferWalls.h"
#endif
#ifdef WS_HAVE_SIGN
#include "activities/sign/UILoginReward.h"
#endif
#if defined(WS_HAVE_REDPACKET) && defined(WS_HAVE_CASH) && defined(WS_HAVE_GAME_SCREENS)
#define WS_WIRE_REDPACKET 1
#include "activities/redpacket/RedPacketWiring.h"
#endif
#ifdef WS_HAVE_GAME_SCREENS
#include "game/WordSearchController.h"
#include "game/screens/BackNavigator.h"
#include "game/screens/GameSceneBuilder.h"
#include "game/screens/ScreenStateReport.h"
#include "game/screens/StandInAdService.h"
#endif

namespace {

// Title screen: shown until the game's screens are wired in below.
void BuildTitleScreen(WiringContext& context) {
  engine::GameObject& title = context.engine.Root().AddChild("Title");
  title.Transform().StretchToParent();
  auto& text = title.AddComponent<engine::Text>();
  text.SetText("Word Search");
  text.SetFontSize(64);
}

#ifdef WS_HAVE_GAME_SCREENS
// Game screens: the scene with the three screens, the top bar, popups and
// coin shop, and the game controller. The ad facade is whatever an earlier
// block put into the controller's defaults; without one, the stand-in
// network answers with "ads.standin.outcome" ("none", "complete", "skip").
// Returns false when the scene cannot be built.
bool BuildGameScreens(WiringContext& context) {
  auto& defaults = game::WordSearchController::Defaults();
  if (!context.config.DataDir().empty()) defaults.dataFolder = context.config.DataDir();
  if (context.config.Has("game.seed"))
    defaults.seed = static_cast<std::uint64_t>(context.config.GetNumber("game.seed"));
  if (defaults.ads == nullptr) {
    const std::string setting = context.config.GetString("ads.standin.outcome", "none");
    auto outcome = game::StandInAdService::ParseOutcome(setting);
    if (!outcome) {
      wslog::Warning("[Wiring] Unknown ads.standin.outcome \"", setting, "\"; no videos.");
      outcome = game::StandInAdService::Outcome::None;
    }
    defaults.ads = &context.Keep(std::make_unique<game::StandInAdService>(&context.engine, *outcome));
  }
  game::GameSceneBuilder::Options options;
  options.seed = defaults.seed;
  if (!game::GameSceneBuilder::Build(context.engine, options)) return false;
  AutomationState::Register("game", [] { return game::ScreenStateReport::Build(); });
  return true;
}
#endif

#ifdef WS_HAVE_NET
// Server client: the cash economy's session (server list, ban query, login,
// heartbeat, points). It starts asking for the server list at once; later
// blocks attach their views, attribution and activity hooks with
// RedPacketData::Instance()->AttachServices(...).
void BuildServerClient(WiringContext& context) {
  const AppConfig& config = context.config;
  wsnet::RedPacketSettings settings;
  settings.serverListUrl = config.ServerListUrl();
  settings.officialChannelId = config.GetString("net.officialChannelId");
  settings.testChannelId = config.GetString("net.testChannelId");
  settings.isOfficial = config.GetBool("net.isOfficial");
  settings.isPrintLog = config.GetBool("net.isPrintLog");
  settings.EncryptPWD = config.EncryptPWD();
  settings.appId = config.GetString("net.appId");
  settings.version = config.GetString("net.version", "1.0");
  settings.dataDir = config.DataDir();
  settings.httpTimeoutSeconds = config.GetNumber("net.httpTimeoutSeconds", config.HttpTimeoutSeconds());
  auto& transport = context.Keep(std::make_unique<wsnet::EngineHttpTransport>(context.http));
  auto& scheduler = context.Keep(std::make_unique<wsnet::EngineNetScheduler>(context.engine.GetScheduler()));
  auto created = wsnet::RedPacketData::Create(std::move(settings), {&transport, &scheduler});
  if (!created) return;
  wsnet::RedPacketData& client = context.Keep(std::move(created));
  LocalSaveMgr::SetDebugLog([](std::string_view line) { wsnet::LogGame::Log(line); });
  AutomationState::Register("cash", [&client] {
    return nlohmann::json{{"loggedIn", client.IsLogin()},
                          {"entry", client.GetRedPacketEntry()},
                          {"maintenance", client.WebMaintenanceStatus()},
                          {"banLogin", client.GetIsBanLogin()},
                          {"points", client.GetAP()},
                          {"money", client.GetRMB()},
                          {"msgId", client.ScoreSessionIndex},
                          {"tickets", client.GetTicketCount()}};
  });
}
#endif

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

#ifdef WS_HAVE_NET
  BuildServerClient(context);
#endif

#ifdef WS_HAVE_SIGN
  // The first-login red packet (view 15), opened by the cash-module launcher.
  UILoginReward::Register();
#endif

#ifdef WS_HAVE_CASH
  // Cash framework: texts, XML store, countdowns, the ad facade on the
  // stand-in SDKs, attribution, the server client's views and hooks, and the
  // cash-module launcher. Its ad facade and event tracker serve the game.
  {
    CashWiring::Result cash = CashWiring::Build(context);
    if (cash.automationState) AutomationState::Register("ads", cash.automationState);
#ifdef WS_HAVE_GAME_SCREENS
    auto& defaults = game::WordSearchController::Defaults();
    if (cash.ads) defaults.ads = cash.ads;
    if (cash.tracker) defaults.tracker = cash.tracker;
    // An open cash view covers the board: the timed clock waits.
    defaults.boardCovered = [] {
      const engine::GameObject* views = ViewContoller::GetContainer();
      for (std::size_t i = 0; views != nullptr && i < views->ChildCount(); ++i)
        if (!views->GetChild(i).IsDestroyed() && views->GetChild(i).ActiveSelf()) return true;
      return false;
    };
    // The back key closes the topmost cash view before anything of the game.
    game::BackNavigator::SetOverlayBack([] {
      engine::GameObject* views = ViewContoller::GetContainer();
      for (std::size_t i = views != nullptr ? views->ChildCount() : 0; i-- > 0;) {
        engine::GameObject& top = views->GetChild(i);
        if (top.IsDestroyed() || !top.ActiveSelf()) continue;
        if (auto* view = top.GetComponentInChildren<UIBaseView>()) {
          view->CloseView();
          return true;
        }
      }
      return false;
    });
    UITapjoyManager::SetAddGold([](int coins) {
      if (auto* controller = game::WordSearchController::Instance()) controller->AddGold(coins);
    });
#endif
  }
#endif

  // First screen: the game's screens, or the title when they are not built.
  bool gameScreens = false;
#ifdef WS_HAVE_GAME_SCREENS
  gameScreens = BuildGameScreens(context);
#endif
  if (!gameScreens) BuildTitleScreen(context);

#ifdef WS_WIRE_REDPACKET
  // Red-packet entry and reward views: the panel on the home screen, the
  // level red packet after each board, the level prizes, the points hub.
  if (gameScreens) {
    auto& redpacket = context.Keep(
        RedPacketWiring::Build(context.engine, game::WordSearchController::Defaults().ads));
    AutomationState::Register("redpacket", [&redpacket] { return redpacket.State(); });
  }
#endif
}
