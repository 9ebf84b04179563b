#pragma once
// The composition root: installs every feature at start-up, in order, each
// from its wiring under app/wiring/, and removes them in the reverse order
// when it goes (before the engine). A feature's wiring gets AppServices and
// restores every process-wide hook it set when it is destroyed.

#include <memory>

#include "app/wiring/AppServices.h"
#include "core/Event.h"

class CashWiring;
class CoinWheelWiring;
class DailyWiring;
class PreferencesWiring;
class StatsWiring;
class MeaningsWiring;
class ProfitWiring;
class GameScreensWiring;
class QuizWiring;
class ScratchWiring;
class RaidersWiring;
class RedPacketWiring;
class RewardsWiring;
class ServerClientWiring;
class ShareWiring;
class SignWiring;
class WheelWiring;
class WithdrawWiring;
class WechatWiring;

class Wiring {
 public:
  Wiring(engine::Engine& engine, engine::HttpClient& http, const AppOptions& options, AppConfig& config);
  ~Wiring();
  Wiring(const Wiring&) = delete;
  Wiring& operator=(const Wiring&) = delete;

  [[nodiscard]] const AppServices& Services() const { return m_services; }

 private:
  void BuildTitleScreen();

  AppServices m_services;
  engine::ScopedConnection m_saveSettings;
  std::unique_ptr<ServerClientWiring> m_serverClient;
  std::unique_ptr<SignWiring> m_sign;
  std::unique_ptr<CashWiring> m_cash;
  std::unique_ptr<GameScreensWiring> m_gameScreens;
  std::unique_ptr<RewardsWiring> m_rewards;
  std::unique_ptr<RedPacketWiring> m_redPacket;
  std::unique_ptr<WheelWiring> m_wheel;
  std::unique_ptr<CoinWheelWiring> m_coinWheel;
  std::unique_ptr<ProfitWiring> m_profit;
  std::unique_ptr<QuizWiring> m_quiz;
  std::unique_ptr<RaidersWiring> m_raiders;
  std::unique_ptr<ShareWiring> m_share;
  std::unique_ptr<WithdrawWiring> m_withdraw;
  std::unique_ptr<ScratchWiring> m_scratch;
  std::unique_ptr<DailyWiring> m_daily;
  std::unique_ptr<StatsWiring> m_stats;
  std::unique_ptr<MeaningsWiring> m_meanings;
  std::unique_ptr<PreferencesWiring> m_preferences;
  std::unique_ptr<WechatWiring> m_wechat;
};
