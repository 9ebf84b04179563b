#include "app/wiring/CashWiring.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "activities/withdraw/ShopCityLaunch.h"
#include "ads/AdPlaceholderView.h"
#include "ads/AppLogSDK.h"
#include "ads/AppsflyerMgr.h"
#include "ads/LoadLaunchInterstitalAd.h"
#include "ads/OfferWalls.h"
#include "ads/StandinAdSdk.h"
#include "ads/StandinAttribution.h"
#include "ads/StandinOfferWall.h"
#include "ads/StandinSettings.h"
#include "ads/StandinStore.h"
#include "ads/TavoAdManager.h"
#include "app/wiring/CashBridges.h"
#include "config/ConfigFileMgr.h"
#include "config/ResourceText.h"
#include "config/SoundManager.h"
#include "config/i18n.h"
#include "countdowns/BuffTimeMgr.h"
#include "countdowns/NTimerItem.h"
#include "engine/Engine.h"
#include "engine/audio/IAudio.h"
#include "core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateRegistry.h"
#include "game/CoinCatalogue.h"
#include "game/IEventTracker.h"
#include "game/WordSearchController.h"
#include "game/screens/BackNavigator.h"
#include "net/DataManager.h"
#include "net/NCommonHelper.h"
#include "net/RedPacketData.h"
#include "storage/UserDefault.h"
#include "storage/xml/XmlManager.h"
#include "ui/MarqueeController.h"
#include "ui/UIBaseView.h"
#include "ui/UIMessageTip.h"
#include "ui/ViewContoller.h"

namespace {

// Forwards to a static method, so it needs no pointer to the attribution SDK and can be created
// last in the constructor.
class AttributionTracker final : public game::IEventTracker {
 public:
  void TrackEvent(const std::string& eventName, const std::string& eventValue) override {
    AppsflyerMgr::TrackEvent(eventName, eventValue);
  }
};

// The view controller's periodic refresh: the requests the server client
// offers, in their order; activities that are not built have no step.
std::vector<ViewContoller::RefreshStep> RefreshSteps() {
  using wsnet::RedPacketData;
  // Wraps a request so that the client is looked up on each run, not when the list is built. With
  // no client at that moment the step does nothing, so the list may outlive any one client.
  auto with = [](auto fn) {
    return [fn] {
      if (RedPacketData* client = RedPacketData::Instance()) fn(*client);
    };
  };
  return {
      {"limited condition", with([](RedPacketData& c) { c.SendGetLimitedCondRequest(); })},
      {"video buff", with([](RedPacketData& c) { c.SendGetVideoBuffRequest(false); })},
      {"level prize 0", with([](RedPacketData& c) { c.Cash().SendGetLevePrizeRequest(0); })},
      {"level prize 1", with([](RedPacketData& c) { c.Cash().SendGetLevePrizeRequest(1); })},
      {"task list", with([](RedPacketData& c) { c.SendGetTaskListRequest(); })},
      {"score-change records", with([](RedPacketData& c) { c.SendGetChangescoreRecordListRequest(); })},
      {"exchange records", with([](RedPacketData& c) { c.SendGetExchangeRecordListRequest(); })},
      {"redeem-bonus records", with([](RedPacketData& c) { c.SendGetRedeemBonusRecordRequest(); })},
  };
}

}  // namespace

// The root, the loader and the device language are put in place before the localisation table is
// loaded, and the fonts and template components follow.
void CashWiring::SetUpTexts(const AppServices& services) {
  engine::Engine& engine = services.engine;
  m_hooks.Set(&ResourceText::SetRoot, services.config.ResourcesDir());
  // The loader holds a reference to the engine, so this hook has to be restored before the engine
  // goes.
  m_hooks.Set(&ResourceText::SetLoader,
              [&engine](const std::string& path) { return engine.GetResources().LoadText(path); });
  // rfind with position 0 is a prefix test: "zh_CN.UTF-8" and "zh_TW" both give ChineseSimplified,
  // while "en_US.UTF-8" and an unset LANG give English. The null test has to come first, because a
  // std::string must not be built from a null pointer.
  const char* lang = std::getenv("LANG");
  m_hooks.Set(&ConfigFileMgr::SetDeviceLanguage,
              std::string(lang != nullptr && std::string(lang).rfind("zh", 0) == 0 ? "ChineseSimplified"
                                                                                   : "English"));
  ConfigFileMgr::LoadLocalizeXML();
  engine::Resources& resources = engine.GetResources();
  resources.MapFont(i18n::kChineseFont, resources.FontFile("CJK"));
  resources.MapFont(i18n::kEnglishFont, resources.FontFile("Bold"));
  engine::TemplateRegistry::Register<i18n>("i18n");
  ViewContoller::RegisterTemplateComponents();
}

void CashWiring::SetUpStorage(const AppServices& services) {
  const std::string dataDir = services.DataDir();
  // A refused key is only logged and the set-up goes on, so a wrong setting shows up as this
  // warning and not as a failed start.
  if (!XmlManager::SetKey(services.config.GetString("xml.aesKey"))) {
    wslog::Warning("[CashWiring] The XML store has no usable key (xml.aesKey); its files cannot be used.");
  }
  m_hooks.Set(&XmlManager::SetPersistentDataPath, dataDir);
  m_hooks.Set(&XmlManager::SetDataPath, dataDir);
  BuffTimeMgr::SetSaveDirectory(dataDir);
  m_hooks.Set(&BuffTimeMgr::SetRemainAdCount,
              [](const std::string& network) { return wsnet::DataManager::IsRemainAdCount(network); });
  engine::Engine& engine = services.engine;
  // The four callbacks are swapped in as one value, so no half-installed output can be seen. Three
  // of them hold a reference to the engine, which must outlive the hook.
  m_hooks.Set(&SoundManager::Exchange,
              std::optional<SoundManager::Output>(SoundManager::Output{
                  [](const std::string& key, bool fallback) {
                    return UserDefault::getInstance().getBoolForKey(key, fallback);
                  },
                  // The engine's output takes resource paths and finds
                  // the file itself.
                  [&engine](const std::string& clip) { (void)engine.Audio().PlaySound(clip); },
                  [&engine](const std::string& clip) { (void)engine.Audio().PlayMusic(clip); },
                  [&engine] { engine.Audio().StopMusic(); }}));
}

// Without a client the bridges are still created and the hooks below still set; those that ask the
// client then answer false or nothing until an instance exists.
void CashWiring::AttachToServerClient(const AppServices& services) {
  m_views = std::make_unique<ViewOpenerBridge>();
  m_channel = std::make_unique<AttributionBridge>();
  m_cashHooks = std::make_unique<CashHooksBridge>();
  if (wsnet::RedPacketData* client = services.client) {
    wsnet::RedPacketServices previous;
    // The services in use are noted before AttachServices replaces them; read afterwards, these
    // would be the new bridges and the undo would restore pointers to freed objects.
    previous.views = &client->Views();
    previous.attribution = &client->Attribution();
    previous.cash = &client->Cash();
    wsnet::RedPacketServices attach;
    attach.views = m_views.get();
    attach.attribution = m_channel.get();
    attach.cash = m_cashHooks.get();
    client->AttachServices(attach);
    m_hooks.Undo([client, previous] {
      // By the time of the undo the client may be gone or replaced. Comparing the pointer with the
      // current instance avoids a call through a dangling one.
      if (wsnet::RedPacketData::Instance() == client) client->AttachServices(previous);
    });
  }
  m_hooks.Set(&ViewContoller::SetEntryCheck, [] {
    wsnet::RedPacketData* client = wsnet::RedPacketData::Instance();
    return client != nullptr && client->GetRedPacketEntry();
  });
  m_hooks.Set(&ViewContoller::SetRefreshSteps, RefreshSteps());
  m_hooks.Set(&ViewContoller::SetShareCheck, [] {
    wsnet::RedPacketData* client = wsnet::RedPacketData::Instance();
    // A missing client or a missing task gives false. With the task present, its status decides: 0
    // gives true, 1 gives false.
    const auto* task = client ? client->GetTaskData(50002) : nullptr;
    return task != nullptr && task->status != 1;
  });
  m_hooks.Set(&UIMessageTip::SetTimeFormatter,
              [](std::int64_t s) { return wsnet::NCommonHelper::ParseTimeSeconds(s, 0); });
  UIMessageTip::SetNativeAdHooks(
      [] {
        if (TavoAdManager* m = TavoAdManager::instance()) m->ShowNativeAd(false);
      },
      [] {
        if (TavoAdManager* m = TavoAdManager::instance()) m->HideNativeAd(false);
      });
  // The setter takes two callbacks in one call, so its undo is written by hand; it clears both and
  // does not bring back earlier ones.
  m_hooks.Undo([] { UIMessageTip::SetNativeAdHooks(nullptr, nullptr); });
  // No client gives no value, whereas a client with an empty notice list still gives a
  // ServerNotices with its speed and interval.
  m_hooks.Set(&MarqueeController::SetNoticeSource, []() -> std::optional<MarqueeController::ServerNotices> {
    wsnet::RedPacketData* client = wsnet::RedPacketData::Instance();
    if (client == nullptr) return std::nullopt;
    return MarqueeController::ServerNotices{client->noticeList, client->marqueeSpeed,
                                            client->marqueeInterval};
  });
}

CashWiring::CashWiring(const AppServices& services) {
  engine::Engine& engine = services.engine;
  const AppConfig& config = services.config;
  const std::string dataDir = services.DataDir();
  SetUpTexts(services);
  SetUpStorage(services);

  // Stand-in SDKs, chosen by the "ads" section of the settings.
  const StandinSettings settings = StandinSettings::FromJson(config.Section("ads"));
  m_adSdk = std::make_unique<StandinAdSdk>(settings);
  // The store sells what the coin shop shows: both read the one catalogue.
  std::map<std::string, double> products = settings.products;
  // A catalogue that loads replaces the products of the settings completely, with no merging. The
  // settings' products reach the store only when the file cannot be loaded.
  if (auto catalogue = engine.GetResources().LoadText(game::CoinCatalogue::kPath)) {
    products = game::CoinCatalogue::StoreProducts(game::CoinCatalogue::Parse(*catalogue));
  } else {
    wslog::Error("[CashWiring] The coin catalogue ", game::CoinCatalogue::kPath, " is missing.");
  }
  m_store = std::make_unique<StandinStore>(products);
  m_attribution = std::make_unique<StandinAttribution>(
      dataDir, settings.attributionDelay,
      IAttributionSdk::Conversion{settings.mediaSource, settings.campaign});
  m_analytics = std::make_unique<StandinAnalytics>(dataDir);
  m_offerWall = std::make_unique<StandinOfferWall>(settings.offerwallCurrency, settings.offerwallAmount,
                                                   settings.offerwallDelay);
  m_surveyWall = std::make_unique<StandinSurveyWall>(settings.offerwallCurrency, settings.offerwallAmount,
                                                     settings.surveyAvailable);
  // The hook holds a raw pointer into m_analytics and must be restored before that member is
  // destroyed.
  m_hooks.Set(&AppLogSDK::SetBridge, static_cast<IAnalyticsSdk*>(m_analytics.get()));

  // Attribution first: the ad facade and the server client report through it.
  AppsflyerMgr::Config attributionConfig;
  attributionConfig.devKey = config.GetString("ads.attributionKey");
  attributionConfig.appId = config.GetString("net.appId");
  AppsflyerMgr::Initialize(m_attribution.get(), attributionConfig);
  // Runs from the destructor's body, while m_attribution, which was passed in as a raw pointer,
  // still exists.
  m_hooks.Undo([] { AppsflyerMgr::Shutdown(); });

  m_economy = std::make_unique<AdEconomyBridge>();
  TavoAdManager::Services adServices;
  adServices.sdk = m_adSdk.get();
  adServices.store = m_store.get();
  adServices.economy = m_economy.get();
  // The stored application key wins; the settings hold the build's default.
  adServices.appKey = UserDefault::getInstance().getStringForKey("IronSourceAppekey", settings.appKey);
  adServices.stopMusic = [] { SoundManager::StopBGM(); };
  adServices.resumeMusic = [] { SoundManager::SoundBGM(); };
  m_manager = TavoAdManager::Create(std::move(adServices));
  // When Create hands back nothing, a facade that is already there is used without being owned.
  // m_ads is therefore the pointer to use, and it can still be null.
  m_ads = m_manager ? m_manager.get() : TavoAdManager::instance();
  // Start is posted and not called here, so that the rest of the wiring can be in place first. The
  // task looks the facade up again, since it may be gone when the task runs.
  engine.Post([] {
    if (TavoAdManager* m = TavoAdManager::instance()) m->Start();
  });

  // Server client: its windows, channel, limits and countdowns.
  AttachToServerClient(services);

  // Launch scene: straight on to the game scene, which is built next.
  engine::GameObject& launch = engine.Root().AddChild("Launch");
  auto& launcher = launch.AddComponent<LoadLaunchInterstitalAd>();
  // Without a facade there is no splash event to listen to, and the launcher is left unconnected.
  if (m_ads) launcher.ListenToSplash(m_ads->splashClose);
  // Loads nothing itself: it logs and removes the launch object. The captured reference holds
  // because the lambda is stored in a component of that same object.
  launcher.loadGameScene = [&launch] {
    wslog::Info("[LoadLaunchInterstitalAd] Loading the game scene.");
    launch.Destroy();
  };

  // The cash-module launcher waits for the red-packet entry.
  engine::GameObject& shop = engine.Root().AddChild("ShopCityLaunch");
  shop.Transform().StretchToParent();
  // Set before the component is added below, so that the launcher finds its server from its first
  // moment. Without a client the score reads 0.
  m_hooks.Set(&ShopCityLaunch::SetServer,
              ShopCityLaunch::Server{[] { return wsnet::RedPacketData::isChineseVersion; },
                                     [] {
                                       wsnet::RedPacketData* client = wsnet::RedPacketData::Instance();
                                       return client ? client->GetInitScore() : 0;
                                     },
                                     [] {
                                       // Exists() is asked first so that this check does not call
                                       // Instance() when there is no controller; the board then
                                       // counts as inactive.
                                       auto* game = game::WordSearchController::Exists()
                                                        ? game::WordSearchController::Instance()
                                                        : nullptr;
                                       return game != nullptr && game->IsBoardActive();
                                     }});
  shop.AddComponent<ShopCityLaunch>();

  // Offer walls and their reward panel; the coins they pay go to the game.
  m_tapjoy = std::make_unique<TapjoyManager>(*m_offerWall);
  m_research = std::make_unique<TapResearchManager>(*m_surveyWall, config.GetString("ads.surveyToken"),
                                                    config.GetString("ads.surveyPlacement"));
  m_tapjoy->Start();
  // Without a client there is no device ID, and the fixed text "device" is passed instead.
  m_research->Start(services.client ? services.client->GetDeviceID() : "device");
  (void)UITapjoyManager::Build(engine.Root());
  // Coins that arrive while Instance() gives no controller are dropped, not kept for later.
  m_hooks.Set(&UITapjoyManager::SetAddGold, [](int coins) {
    if (auto* controller = game::WordSearchController::Instance()) controller->AddGold(coins);
  });

  // An open cash view covers the board: the timed clock waits.
  auto& defaults = game::WordSearchController::Defaults();
  // boardCovered is a plain field with no setter to hook, so its old value is saved by hand. The
  // copy has to be taken before the assignment below, or the undo would put back the new callback.
  m_hooks.Undo([saved = defaults.boardCovered] { game::WordSearchController::Defaults().boardCovered = saved; });
  defaults.boardCovered = [] {
    const engine::GameObject* views = ViewContoller::GetContainer();
    // A null container ends the loop at once and means "not covered". Destroyed children can still
    // be in the list and inactive ones are not shown, so both are passed over; one live, active
    // child is enough.
    for (std::size_t i = 0; views != nullptr && i < views->ChildCount(); ++i)
      if (!views->GetChild(i).IsDestroyed() && views->GetChild(i).ActiveSelf()) return true;
    return false;
  };
  // The back key closes the topmost cash view before anything of the game.
  m_hooks.Set(&game::BackNavigator::SetOverlayBack, [] {
    engine::GameObject* views = ViewContoller::GetContainer();
    // Walks from the last child, the topmost, down to the first. The index is tested and then
    // lowered, so 3 children are visited as 2, 1, 0, and with none, or no container, the body is
    // not entered and the wrapped unsigned index is not used.
    for (std::size_t i = views != nullptr ? views->ChildCount() : 0; i-- > 0;) {
      engine::GameObject& top = views->GetChild(i);
      if (top.IsDestroyed() || !top.ActiveSelf()) continue;
      // A visible child without a UIBaseView does not stop the search, which goes on to the one
      // beneath. Returning after the first CloseView means that one key press closes at most one
      // view.
      if (auto* view = top.GetComponentInChildren<UIBaseView>()) {
        view->CloseView();
        return true;
      }
    }
    return false;
  });

  // The placeholder ad page, on top of everything.
  m_adPage = AdPlaceholderView::Build(engine.Root(), *m_adSdk);

  // Per-frame work of the stand-ins and the countdowns (game time).
  m_frame = engine.OnFrameEnd.Connect(
      [&engine, store = m_store.get(), attribution = m_attribution.get(), offerWall = m_offerWall.get()] {
        const float dt = engine.GetClock().DeltaTime();
        NTimerItem::Update(dt);
        store->Update();
        attribution->Update(dt);
        offerWall->Update(dt);
      });
  m_tracker = std::make_unique<AttributionTracker>();
}

// Needs the game's screens to exist. A missing home screen costs only the offer-wall chooser; the
// game's start is still handed over.
void CashWiring::PlaceOnScreens(engine::Engine& engine) {
  if (engine::GameObject* home = engine.Root().Find("GameScene/Screens/Home")) {
    if (m_tapjoy && m_research) m_chooser = ChooseOfferwallManager::Build(*home, *m_tapjoy, *m_research);
  } else {
    wslog::Warning("[CashWiring] No home screen; the offer walls are not offered.");
  }
  // The game begins once the first-login reward is closed, or at once.
  if (ShopCityLaunch* launcher = ShopCityLaunch::Instance()) {
    launcher->SetGameBeginCallback([this] {
      // Makes a repeated call harmless: the first one sets the flag and logs, later ones return
      // here.
      if (m_gameBegan) return;
      m_gameBegan = true;
      wslog::Info("[CashWiring] The first-login reward is done; the game begins.");
    });
    // The callback captures this, so it is replaced by an empty one in case the launcher outlives
    // the wiring. The launcher is looked up again because it may be gone by then.
    m_hooks.Undo([] {
      if (ShopCityLaunch* launcher = ShopCityLaunch::Instance()) launcher->SetGameBeginCallback({});
    });
  }
}

CashWiring::~CashWiring() {
  m_frame.Disconnect();
  m_hooks.RestoreAll();
}

// Null when no facade was created here and none was there before, so callers must be ready for
// that.
game::IAdService* CashWiring::Ads() const {
  return m_ads;
}

// The tracker stays owned by this object, so the pointer must not be used after the wiring is
// gone.
game::IEventTracker* CashWiring::Tracker() const {
  return m_tracker.get();
}

// Reads everything at the moment of the call and changes nothing. Parts that do not exist are
// reported as plain values: no ad page or chooser gives false, no view controller gives 0 views.
nlohmann::json CashWiring::State() const {
  const StandinAdSdk& adSdk = *m_adSdk;
  const char* kind = adSdk.CurrentAd() == StandinAdSdk::Showing::Rewarded       ? "rewarded"
                     : adSdk.CurrentAd() == StandinAdSdk::Showing::Interstitial ? "interstitial"
                                                                                : "none";
  return nlohmann::json{{"showing", kind},
                        {"secondsLeft", adSdk.SecondsLeft()},
                        {"page", m_adPage != nullptr && m_adPage->PageShown()},
                        {"shown", adSdk.ShownCount()},
                        {"channel", AppsflyerMgr::HasConversion()},
                        {"offerwalls", m_chooser != nullptr},
                        {"gameBegan", m_gameBegan},
                        {"views", ViewContoller::instance() ? ViewContoller::instance()->Views().size() : 0}};
}
