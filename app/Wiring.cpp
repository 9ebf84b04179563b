// Start-up wiring: every feature is installed here, one block each, in
// start-up order; each block may add its part of the automation state with
// AutomationState::Register. Nothing outside app/ depends on the automation
// port or on this file.

#include "app/Wiring.h"

#include "app/AutomationState.h"
#include "app/wiring/CashWiring.h"
#include "app/wiring/CoinWheelWiring.h"
#include "app/wiring/DailyWiring.h"
#include "app/wiring/MeaningsWiring.h"
#include "app/wiring/PreferencesWiring.h"
#include "app/wiring/StatsWiring.h"
#include "app/wiring/GameScreensWiring.h"
#include "app/wiring/ProfitWiring.h"
#include "app/wiring/QuizWiring.h"
#include "app/wiring/ScratchWiring.h"
#include "app/wiring/RaidersWiring.h"
#include "app/wiring/RedPacketWiring.h"
#include "app/wiring/RewardsWiring.h"
#include "app/wiring/ServerClientWiring.h"
#include "app/wiring/ShareWiring.h"
#include "app/wiring/SignWiring.h"
#include "app/wiring/WheelWiring.h"
#include "app/wiring/WithdrawWiring.h"
#include "app/wiring/WechatWiring.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/screens/ScreenStateReport.h"
#include "storage/UserDefault.h"

Wiring::Wiring(engine::Engine& engine, engine::HttpClient& http, const AppOptions& options, AppConfig& config)
    : m_services{engine, http, options, config} {
  // Stored settings: written to the data folder when they change, at most
  // once per frame.
  m_saveSettings = engine.OnFrameEnd.Connect([] { UserDefault::getInstance().SaveIfChanged(); });

  // Automation state common to every build: the screen size.
  AutomationState::Register("screen", [&engine] {
    const engine::Vector2 size = engine.ScreenSize();
    return nlohmann::json{{"width", size.x}, {"height", size.y}};
  });

  // Server client: later features attach their views and hooks to it.
  m_serverClient = std::make_unique<ServerClientWiring>(m_services);
  m_services.client = m_serverClient->Client();
  if (m_services.client != nullptr)
    AutomationState::Register("cash", [&wiring = *m_serverClient] { return wiring.State(); });

  // The first-login red packet, opened by the cash-module launcher.
  m_sign = std::make_unique<SignWiring>(m_services);

  // Cash framework; its ad facade and event tracker serve the game.
  m_cash = std::make_unique<CashWiring>(m_services);
  m_services.ads = m_cash->Ads();
  m_services.tracker = m_cash->Tracker();
  m_sign->JoinRefresh();
  AutomationState::Register("sign", [&wiring = *m_sign] { return wiring.State(); });
  AutomationState::Register("ads", [&wiring = *m_cash] { return wiring.State(); });

  // Language, music and the screens' labels, before the screens are built.
  m_preferences = std::make_unique<PreferencesWiring>(m_services);
  AutomationState::Register("preferences", [&wiring = *m_preferences] { return wiring.State(); });

  // First screen: the game's screens, or the title when they cannot be built.
  m_gameScreens = std::make_unique<GameScreensWiring>(m_services);
  m_services.ads = m_gameScreens->Ads();
  m_services.gameScreens = m_gameScreens->Built();
  if (!m_services.gameScreens) {
    BuildTitleScreen();
    return;
  }
  AutomationState::Register("game", [] { return game::ScreenStateReport::Build(); });
  m_cash->PlaceOnScreens(m_services.engine);
  m_preferences->StartMusic();

  // Reward views: the gain tip, the task list, the points hub.
  m_rewards = std::make_unique<RewardsWiring>(m_services);

  // Red-packet entry: the panel on the home screen, the level red packet
  // after each board, the level prizes.
  m_redPacket = std::make_unique<RedPacketWiring>(m_services);
  AutomationState::Register("redpacket", [&wiring = *m_redPacket] { return wiring.State(); });
  m_sign->JoinPanel(engine);

  // The points hub with the lucky wheel, and the puzzle game's coin wheel.
  m_wheel = std::make_unique<WheelWiring>(m_services);
  AutomationState::Register("wheel", [&wiring = *m_wheel] { return wiring.State(); });
  m_coinWheel = std::make_unique<CoinWheelWiring>(m_services);
  AutomationState::Register("coinwheel", [&wiring = *m_coinWheel] { return wiring.State(); });

  // The quiz and the treasure lottery, panels the draw hub opens.
  m_quiz = std::make_unique<QuizWiring>(m_services);
  m_raiders = std::make_unique<RaidersWiring>(m_services);

  // Invitations and cash-out: the invitation views and requests, then the withdrawal views.
  m_share = std::make_unique<ShareWiring>(m_services);
  m_withdraw = std::make_unique<WithdrawWiring>(m_services);
  m_sign->JoinShop(engine);

  // The scratch cards, opened from the red-packet panel.
  m_scratch = std::make_unique<ScratchWiring>(m_services);

  // The daily puzzle: its card on the home screen, its board, times and ranking.
  m_daily = std::make_unique<DailyWiring>(m_services);
  AutomationState::Register("daily", [&wiring = *m_daily] { return wiring.State(); });

  // The statistics, with the daily streak.
  m_stats = std::make_unique<StatsWiring>(m_services, m_daily->Puzzle());
  AutomationState::Register("stats", [&wiring = *m_stats] { return wiring.State(); });

  // Word meanings on a tap in the word list.
  m_meanings = std::make_unique<MeaningsWiring>(m_services);

  // Dividends: the dragons, compounding, the bonus wheels and the ranking, with a button on the red-packet panel.
  m_profit = std::make_unique<ProfitWiring>(m_services);
  m_profit->JoinPanel(engine);
  AutomationState::Register("profit", [&wiring = *m_profit] { return wiring.State(); });

  // WeChat sign-in (the stand-in) and the binding the binding guide starts.
  m_wechat = std::make_unique<WechatWiring>(m_services);
  AutomationState::Register("wechat", [&wiring = *m_wechat] { return wiring.State(); });
}

Wiring::~Wiring() {
  AutomationState::Unregister("wechat");
  m_wechat.reset();
  m_profit.reset();
  m_meanings.reset();
  AutomationState::Unregister("stats");
  m_stats.reset();
  AutomationState::Unregister("daily");
  m_daily.reset();
  m_scratch.reset();
  m_withdraw.reset();
  m_share.reset();
  m_raiders.reset();
  m_quiz.reset();
  AutomationState::Clear();
  m_coinWheel.reset();
  m_wheel.reset();
  m_redPacket.reset();
  m_rewards.reset();
  m_gameScreens.reset();
  m_preferences.reset();
  m_cash.reset();
  m_sign.reset();
  m_serverClient.reset();
  m_saveSettings.Disconnect();
}

void Wiring::BuildTitleScreen() {
  engine::GameObject& title = m_services.engine.Root().AddChild("Title");
  title.Transform().StretchToParent();
  auto& text = title.AddComponent<engine::Text>();
  text.SetText("Word Search");
  text.SetFontSize(64);
}
