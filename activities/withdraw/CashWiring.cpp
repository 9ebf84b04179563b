/*
 * Builds the advertising, shop and reward services at start-up and connects them to the server
 * client and the views. Build sets up texts and storage first, then the SDK objects, the ad
 * manager, the bridges to the client, and last the scene objects and the per-frame updates. The
 * context owns what is created here, so the references and pointers passed between the parts rely
 * on it. Many connections are callbacks that look up the client or manager when they are called,
 * and so cope with its absence.
 */
#include "activities/withdraw/CashWiring.h"

#include <filesystem>

#include "activities/buffs/BuffTimeMgr.h"
#include "activities/buffs/NTimerItem.h"
#include "activities/withdraw/CashBridges.h"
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
#include "game/CoinCatalogue.h"
#include "ads/StandinStore.h"
#include "ads/TavoAdManager.h"
#include "app/WiringContext.h"
#include "config/ConfigFileMgr.h"
#include "config/ResourceText.h"
#include "config/SoundManager.h"
#include "config/i18n.h"
#include "engine/Engine.h"
#include "engine/audio/IAudio.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateRegistry.h"
#include "game/IEventTracker.h"
#include "net/DataManager.h"
#include "net/NCommonHelper.h"
#include "net/RedPacketData.h"
#include "storage/UserDefault.h"
#include "storage/xml/XmlManager.h"
#include "ui/MarqueeController.h"
#include "ui/UIMessageTip.h"
#include "ui/ViewContoller.h"

namespace {

// Lets game code report events through the tracker interface without knowing AppsflyerMgr; Build
// hands one out in its result.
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
  // Wraps a request so that the client is looked up when the step runs, not when the list is
  // built. Without a client the step does nothing.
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

// Root, loader and device language are put in place before LoadLocalizeXML runs; keep that order
// when adding steps.
void SetUpTexts(WiringContext& context) {
  engine::Engine& engine = context.engine;
  ResourceText::SetRoot(context.config.ResourcesDir());
  ResourceText::SetLoader(
      [&engine](const std::string& path) { return engine.GetResources().LoadText(path); });
  // The test is for a prefix: zh_CN.UTF-8 selects ChineseSimplified, while en_US.UTF-8 or an unset
  // LANG selects English.
  const char* lang = std::getenv("LANG");
  ConfigFileMgr::SetDeviceLanguage(
      lang != nullptr && std::string(lang).rfind("zh", 0) == 0 ? "ChineseSimplified" : "English");
  ConfigFileMgr::LoadLocalizeXML();
  engine::Resources& resources = engine.GetResources();
  resources.MapFont(i18n::kChineseFont, resources.FontFile("CJK"));
  resources.MapFont(i18n::kEnglishFont, resources.FontFile("Bold"));
  engine::TemplateRegistry::Register<i18n>("i18n");
  ViewContoller::RegisterTemplateComponents();
}

void SetUpStorage(WiringContext& context) {
  // An empty setting means the working directory. Build applies the same rule for the SDK files,
  // so change both together.
  const std::string dataDir = context.config.DataDir().empty() ? "." : context.config.DataDir();
  // An unusable key is only reported; start-up goes on.
  if (!XmlManager::SetKey(context.config.GetString("xml.aesKey"))) {
    wslog::Warning("[CashWiring] The XML store has no usable key (xml.aesKey); its files cannot be used.");
  }
  // Both XML paths and the buff saves point to the same directory.
  XmlManager::SetPersistentDataPath(dataDir);
  XmlManager::SetDataPath(dataDir);
  BuffTimeMgr::SetSaveDirectory(dataDir);
  BuffTimeMgr::SetRemainAdCount(
      [](const std::string& network) { return wsnet::DataManager::IsRemainAdCount(network); });
  // SoundManager gets its settings and playback as callbacks and so needs no engine of its own.
  // The playback callbacks hold the engine by reference, so the engine must outlive their use.
  SoundManager::Create({[](const std::string& key, bool fallback) {
                          return UserDefault::getInstance().getBoolForKey(key, fallback);
                        },
                        [&engine = context.engine](const std::string& clip) {
                          // A clip that resolves to no file is skipped without a message, here and
                          // for music. Effects name .wav first, music .ogg first.
                          if (auto file = engine.GetResources().Resolve(clip, {".wav", ".ogg"}))
                            engine.Audio().PlaySound(*file);
                        },
                        [&engine = context.engine](const std::string& clip) {
                          if (auto file = engine.GetResources().Resolve(clip, {".ogg", ".wav"}))
                            engine.Audio().PlayMusic(*file);
                        },
                        [&engine = context.engine] { engine.Audio().StopMusic(); }});
}

}  // namespace

// Call this once the engine and settings are ready, as both are used from the first step. Keep
// hands each object to the context and returns a reference, which later steps pass on or capture.
CashWiring::Result CashWiring::Build(WiringContext& context) {
  engine::Engine& engine = context.engine;
  const std::string dataDir = context.config.DataDir().empty() ? "." : context.config.DataDir();
  SetUpTexts(context);
  SetUpStorage(context);

  // Stand-in SDKs, chosen by the "ads" section of the settings.
  const StandinSettings settings = StandinSettings::FromJson(context.config.Section("ads"));
  auto& adSdk = context.Keep(std::make_unique<StandinAdSdk>(settings));
  // The store sells what the coin shop shows: both read the one catalogue.
  std::map<std::string, double> products = settings.products;
  // The product list starts as the one from the settings. A loaded catalogue replaces it as a
  // whole, with no merging; if the catalogue is missing, the error is logged and the settings'
  // list stays in use.
  if (auto catalogue = engine.GetResources().LoadText(game::CoinCatalogue::kPath)) {
    products = game::CoinCatalogue::StoreProducts(game::CoinCatalogue::Parse(*catalogue));
  } else {
    wslog::Error("[CashWiring] The coin catalogue ", game::CoinCatalogue::kPath, " is missing.");
  }
  auto& store = context.Keep(std::make_unique<StandinStore>(products));
  auto& attribution = context.Keep(std::make_unique<StandinAttribution>(
      dataDir, settings.attributionDelay,
      IAttributionSdk::Conversion{settings.mediaSource, settings.campaign}));
  auto& analytics = context.Keep(std::make_unique<StandinAnalytics>(dataDir));
  auto& offerWall = context.Keep(std::make_unique<StandinOfferWall>(
      settings.offerwallCurrency, settings.offerwallAmount, settings.offerwallDelay));
  auto& surveyWall = context.Keep(std::make_unique<StandinSurveyWall>(
      settings.offerwallCurrency, settings.offerwallAmount, settings.surveyAvailable));
  // Only the address is passed on; the object itself lives in the context.
  AppLogSDK::SetBridge(&analytics);

  // Attribution first: the ad facade and the server client report through it.
  AppsflyerMgr::Config attributionConfig;
  // The two values come from different sections of the settings: the key from "ads", the
  // application id from "net".
  attributionConfig.devKey = context.config.GetString("ads.attributionKey");
  attributionConfig.appId = context.config.GetString("net.appId");
  AppsflyerMgr::Initialize(&attribution, attributionConfig);

  auto& economy = context.Keep(std::make_unique<AdEconomyBridge>());
  // The services hold plain pointers to objects the context keeps, so the manager must not be used
  // after these are gone.
  TavoAdManager::Services services;
  services.sdk = &adSdk;
  services.store = &store;
  services.economy = &economy;
  // The stored application key wins; the settings hold the build's default.
  services.appKey = UserDefault::getInstance().getStringForKey("IronSourceAppekey", settings.appKey);
  services.stopMusic = [] { SoundManager::StopBGM(); };
  auto manager = TavoAdManager::Create(std::move(services));
  // When Create returns nothing, an instance that already exists is used instead. That may be null
  // too, so ads is checked before it is used below.
  TavoAdManager* ads = manager ? &context.Keep(std::move(manager)) : TavoAdManager::instance();
  // Start is posted to the engine, not called here. The manager is looked up again when the posted
  // call runs, so one that is gone by then is skipped.
  engine.Post([] {
    if (TavoAdManager* m = TavoAdManager::instance()) m->Start();
  });

  // Server client: its windows, channel, limits and countdowns.
  auto& views = context.Keep(std::make_unique<ViewOpenerBridge>());
  auto& channel = context.Keep(std::make_unique<AttributionBridge>());
  auto& hooks = context.Keep(std::make_unique<CashHooksBridge>());
  // Without a client the bridges are still built but attached to nothing, and the rest of the
  // wiring goes on.
  if (wsnet::RedPacketData* client = wsnet::RedPacketData::Instance()) {
    wsnet::RedPacketServices attach;
    attach.views = &views;
    attach.attribution = &channel;
    attach.cash = &hooks;
    client->AttachServices(attach);
  }
  // The client is asked at each check, so the answer follows its current state; with no client the
  // entry counts as closed.
  ViewContoller::SetEntryCheck([] {
    wsnet::RedPacketData* client = wsnet::RedPacketData::Instance();
    return client != nullptr && client->GetRedPacketEntry();
  });
  ViewContoller::SetRefreshSteps(RefreshSteps());
  // Sharing is allowed only while the task is known and its status is not 1. A missing client or
  // task gives false.
  ViewContoller::SetShareCheck([] {
    wsnet::RedPacketData* client = wsnet::RedPacketData::Instance();
    const auto* task = client ? client->GetTaskData(50002) : nullptr;
    return task != nullptr && task->status != 1;
  });
  UIMessageTip::SetTimeFormatter([](std::int64_t s) { return wsnet::NCommonHelper::ParseTimeSeconds(s, 0); });
  // The first hook shows the native ad and the second hides it, so their order matters.
  UIMessageTip::SetNativeAdHooks(
      [] {
        if (TavoAdManager* m = TavoAdManager::instance()) m->ShowNativeAd(false);
      },
      [] {
        if (TavoAdManager* m = TavoAdManager::instance()) m->HideNativeAd(false);
      });
  // Each call reads the client's current notices, speed and interval. An empty optional tells the
  // marquee that there is no client, which differs from a client whose list is empty.
  MarqueeController::SetNoticeSource([]() -> std::optional<MarqueeController::ServerNotices> {
    wsnet::RedPacketData* client = wsnet::RedPacketData::Instance();
    if (client == nullptr) return std::nullopt;
    return MarqueeController::ServerNotices{client->noticeList, client->marqueeSpeed,
                                            client->marqueeInterval};
  });

  // Launch scene: straight on to the game scene, which the next block builds.
  engine::GameObject& launch = engine.Root().AddChild("Launch");
  auto& launcher = launch.AddComponent<LoadLaunchInterstitalAd>();
  // Without an ad manager there is no splash signal to listen to, but the launcher is still
  // created.
  if (ads) launcher.ListenToSplash(ads->splashClose);
  // Loading the game scene here only removes the launch object. The lambda refers to that object,
  // so it must not be called again after Destroy.
  launcher.loadGameScene = [&launch] {
    wslog::Info("[LoadLaunchInterstitalAd] Loading the game scene.");
    launch.Destroy();
  };

  // The cash-module launcher waits for the red-packet entry.
  engine::GameObject& shop = engine.Root().AddChild("ShopCityLaunch");
  shop.Transform().StretchToParent();
  // The callbacks are set before the component is added, so the launcher finds them from its first
  // update. No boardRunning callback is given, which the launcher reads as no board running.
  ShopCityLaunch::SetServer({[] { return wsnet::RedPacketData::isChineseVersion; },
                             [] {
                               wsnet::RedPacketData* client = wsnet::RedPacketData::Instance();
                               return client ? client->GetInitScore() : 0;
                             }});
  shop.AddComponent<ShopCityLaunch>();

  // Offer walls and their reward panel.
  auto& tapjoy = context.Keep(std::make_unique<TapjoyManager>(offerWall));
  // The two settings are read once here; a later change to them does not reach the manager.
  auto& research = context.Keep(
      std::make_unique<TapResearchManager>(surveyWall, context.config.GetString("ads.surveyToken"),
                                           context.config.GetString("ads.surveyPlacement")));
  tapjoy.Start();
  // With no client the fixed text "device" takes the place of the device id.
  research.Start(wsnet::RedPacketData::Instance() ? wsnet::RedPacketData::Instance()->GetDeviceID()
                                                  : "device");
  UITapjoyManager& rewardPanel = UITapjoyManager::Build(engine.Root());
  (void)rewardPanel;

  // The placeholder ad page, on top of everything.
  AdPlaceholderView& adPage = AdPlaceholderView::Build(engine.Root(), adSdk);

  // Per-frame work of the stand-ins and the countdowns (game time).
  context.Keep(std::make_unique<engine::ScopedConnection>(
      engine.OnFrameEnd.Connect([&engine, &store, &attribution, &offerWall] {
        // The delta is read once, so countdowns, attribution and offer wall advance by the same
        // time in a frame. The store's update takes no time.
        const float dt = engine.GetClock().DeltaTime();
        NTimerItem::Update(dt);
        store.Update();
        attribution.Update(dt);
        offerWall.Update(dt);
      })));

  Result result;
  // The state is put together anew at each call. It refers to the ad SDK and the ad page directly,
  // so it may be called only while both exist.
  result.automationState = [&adSdk, &adPage] {
    // Any state other than a rewarded or interstitial ad is reported as "none".
    const char* kind = adSdk.CurrentAd() == StandinAdSdk::Showing::Rewarded       ? "rewarded"
                       : adSdk.CurrentAd() == StandinAdSdk::Showing::Interstitial ? "interstitial"
                                                                                  : "none";
    return nlohmann::json{
        {"showing", kind},
        {"secondsLeft", adSdk.SecondsLeft()},
        {"page", adPage.PageShown()},
        {"shown", adSdk.ShownCount()},
        {"channel", AppsflyerMgr::HasConversion()},
        {"views", ViewContoller::instance() ? ViewContoller::instance()->Views().size() : 0}};
  };
  // May be null when no manager could be created or found, so users of the result have to check
  // it.
  result.ads = ads;
  result.tracker = &context.Keep(std::make_unique<AttributionTracker>());
  return result;
}
