#pragma once
// The cash framework: text tables and fonts, the XML store key, the
// countdowns, the stand-in SDKs with the ad facade and attribution, the
// server client's views and hooks, the launch scene, the cash-module
// launcher and the offer walls. Installed after the server client and
// before the game scene, whose ad facade and event tracker it offers.

#include <memory>
#include <nlohmann/json.hpp>

#include "app/wiring/AppServices.h"
#include "core/Event.h"
#include "engine/core/ScopedHook.h"

class AdEconomyBridge;
class AdPlaceholderView;
class ChooseOfferwallManager;
class AttributionBridge;
class CashHooksBridge;
class StandinAdSdk;
class StandinAnalytics;
class StandinAttribution;
class StandinOfferWall;
class StandinStore;
class StandinSurveyWall;
class TapjoyManager;
class TapResearchManager;
class TavoAdManager;
class ViewOpenerBridge;

class CashWiring {
 public:
  explicit CashWiring(const AppServices& services);
  ~CashWiring();
  CashWiring(const CashWiring&) = delete;
  CashWiring& operator=(const CashWiring&) = delete;

  [[nodiscard]] game::IAdService* Ads() const;         // the game's ad service
  [[nodiscard]] game::IEventTracker* Tracker() const;  // the game's attribution events
  [[nodiscard]] nlohmann::json State() const;          // the "ads" part of the automation state
  // Once the game's screens exist: the offer-wall chooser on the home
  // screen, and the game's start handed to the cash-module launcher.
  void PlaceOnScreens(engine::Engine& engine);

 private:
  void SetUpTexts(const AppServices& services);
  void SetUpStorage(const AppServices& services);
  void AttachToServerClient(const AppServices& services);

  std::unique_ptr<StandinAdSdk> m_adSdk;
  std::unique_ptr<StandinStore> m_store;
  std::unique_ptr<StandinAttribution> m_attribution;
  std::unique_ptr<StandinAnalytics> m_analytics;
  std::unique_ptr<StandinOfferWall> m_offerWall;
  std::unique_ptr<StandinSurveyWall> m_surveyWall;
  std::unique_ptr<AdEconomyBridge> m_economy;
  std::unique_ptr<TavoAdManager> m_manager;
  TavoAdManager* m_ads = nullptr;
  std::unique_ptr<ViewOpenerBridge> m_views;
  std::unique_ptr<AttributionBridge> m_channel;
  std::unique_ptr<CashHooksBridge> m_cashHooks;
  std::unique_ptr<TapjoyManager> m_tapjoy;
  std::unique_ptr<TapResearchManager> m_research;
  std::unique_ptr<game::IEventTracker> m_tracker;
  AdPlaceholderView* m_adPage = nullptr;
  ChooseOfferwallManager* m_chooser = nullptr;
  bool m_gameBegan = false;
  engine::ScopedConnection m_frame;
  // Last: restored first, while everything the hooks point at still exists.
  engine::ScopedHooks m_hooks;
};
