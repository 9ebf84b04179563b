/*
 * Drives a TavoAdManager through fakes for the ad SDK, the economy, attribution and the random
 * draw, and checks what each kind of ad request leads to. A test sets fields on the fakes, makes a
 * request, then plays the SDK's part by calling a callback on sdk.listener; the outcome is read
 * from results, sdk.shown, economy.calls and attribution.events. When a video starts, the
 * requester hears nothing until that listener call; when nothing can be shown, it hears of the
 * failure at once. The last two tests put a StandinStore behind the manager and follow coin
 * purchases to the purchase signals.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include <algorithm>

#include "ads/AppsflyerMgr.h"
#include "ads/StandinStore.h"
#include "ads/TavoAdManager.h"
#include "game/CoinCatalogue.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "engine/core/ScopedHook.h"
#include "storage/UserDefault.h"
#include "tests/ads/AdFakes.h"

namespace {

// The manager is given plain pointers to the fakes and lambdas that capture this, so it must not
// outlive the fixture's members. It is declared after the fakes, and TearDown drops it first in
// any case.
class TavoAdManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests count on starting without stored keys: FirstFailureEventsComeOnceInOrder expects
    // ShowRewardedAdCount to be exactly 5 after its five requests.
    UserDefault::UseMemoryStore();
    // Texts come from this small table instead of the resource files, so the expected "No videos
    // left today" doesn't depend on the shipped wording. Other paths answer nullopt.
    loader = engine::ScopedHook(
        &ResourceText::SetLoader, [](const std::string& path) -> std::optional<std::string> {
          if (path == "LocalizeEN")
            return "<language><NoVideoDes>No videos left today</NoVideoDes></language>";
          return std::nullopt;
        });
    // The reload has to follow the hook, otherwise the texts read before it would stay in use.
    LocalizeUtil::Reload();
    AppsflyerMgr::Initialize(&attribution, {});
    // Cleared before Make, so the list starts with what the manager itself reports;
    // CompletedRewardedVideoPaysAndReports expects LoadRewardedAdIronSource as the first entry.
    attribution.events.clear();
    Make();
  }
  void TearDown() override {
    // The manager goes while attribution is still set up, and the loader is restored before the
    // reload so that later texts come from the usual source again.
    manager.reset();
    AppsflyerMgr::Shutdown();
    loader.Restore();
    LocalizeUtil::Reload();
  }
  // Replaces the current manager with one wired to the same fakes. Tests that buy coins call it
  // again with their store; the others run with a null store.
  void Make(IStoreSdk* store = nullptr) {
    // The old manager must be gone before Create runs, because Create returns null while an
    // instance exists (see OnlyOneInstance).
    manager.reset();
    TavoAdManager::Services services;
    services.sdk = &sdk;
    services.economy = &economy;
    services.store = store;
    // Reads r at the moment of the draw, so a test can change r between requests without building
    // a new manager.
    services.random01 = [this] { return r; };
    services.stopMusic = [this] { ++musicStops; };
    services.resumeMusic = [this] { ++musicResumes; };
    manager = TavoAdManager::Create(std::move(services));
    // ASSERT_NE returns from Make only, not from the calling test, so a caller goes on even if the
    // creation failed.
    ASSERT_NE(manager, nullptr);
  }
  // The name ends up in the reports ("watch:LevelRed:...") and the last argument is what the SDK
  // is asked to show ("rewarded:normal"). The true asks for the player event that follows the
  // watch report; NotRecordedViewSendsNoPlayerEventAndEntryOffReportsNothing passes false instead.
  void Request(const std::string& name = "normal") {
    manager->ShowRewardedAd([this](AdFinishState s) { results.push_back(s); }, name, true, "normal");
  }
  bool Tracked(const std::string& name) const {
    return std::find(attribution.events.begin(), attribution.events.end(), name) != attribution.events.end();
  }

  FakeAdSdk sdk;
  FakeEconomy economy;
  FakeAttribution attribution;
  std::unique_ptr<TavoAdManager> manager;
  double r = 0.5;
  int musicStops = 0;
  int musicResumes = 0;
  std::vector<AdFinishState> results;
  engine::ScopedHook loader;
};

// Checks how rate, draw and availability together choose between a rewarded video and an
// interstitial that stands in for it.
TEST_F(TavoAdManagerTest, DecisionTable) {
  struct Case {
    float rate;
    double r;
    bool rewarded;
    bool interstitial;
    bool ready;
    bool byInterstitial;
  };
  // The rows at the edges pin down a strict comparison of r with the rate: at rate 0.25 a draw of
  // 0.24 gives the interstitial and 0.25 the rewarded video. At rate 0 even a draw of 0.0 stays
  // with the rewarded video, and at rate 1 even 0.99 gives the interstitial. If the chosen kind is
  // missing, the other one serves.
  const Case cases[] = {
      // rate 0: rewarded whenever there is one, an interstitial only when there is none
      {0.0f, 0.0, true, true, true, false},
      {0.0f, 0.99, true, false, true, false},
      {0.0f, 0.5, false, true, true, true},
      {0.0f, 0.5, false, false, false, false},
      // rate 1: interstitial whenever there is one
      {1.0f, 0.0, true, true, true, true},
      {1.0f, 0.99, true, true, true, true},
      {1.0f, 0.5, true, false, true, false},
      {1.0f, 0.5, false, false, false, false},
      // in between: r decides
      {0.25f, 0.24, true, true, true, true},
      {0.25f, 0.25, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rate " << c.rate << " r " << c.r << " rewarded " << c.rewarded
                                    << " interstitial " << c.interstitial);
    economy.rewardInterstitialRate = c.rate;
    r = c.r;
    sdk.rewarded = c.rewarded;
    sdk.interstitial = c.interstitial;
    // Both flags are reset because a decision still pending from the row before would be kept and
    // this row's inputs ignored.
    manager->isShowRewardAdRand = manager->isShowRewardAdRandInterstitial = false;
    // This call is more than a query: it makes the decision and stores it in the two flags, so the
    // flags have to be read after it.
    EXPECT_EQ(manager->IsRewardReady(), c.ready);
    EXPECT_EQ(manager->isShowRewardAdRand, c.ready);
    EXPECT_EQ(manager->isShowRewardAdRandInterstitial, c.byInterstitial);
  }
}

// Once IsRewardReady has said yes, the answer holds even if the ads disappear, so a button offered
// on the strength of it doesn't change its mind before the request.
TEST_F(TavoAdManagerTest, PendingDecisionIsKept) {
  economy.rewardInterstitialRate = 0.0;
  ASSERT_TRUE(manager->IsRewardReady());
  sdk.rewarded = sdk.interstitial = false;
  EXPECT_TRUE(manager->IsRewardReady());
}

TEST_F(TavoAdManagerTest, CompletedRewardedVideoPaysAndReports) {
  economy.rewardInterstitialRate = 0.0;
  // Holds back the answer to the watch report until AnswerWatch, which makes the order of the
  // economy calls visible.
  economy.answerAtOnce = false;
  // Six views are already on record, so this one is the seventh; that is the 7 at the end of the
  // player event below.
  UserDefault::getInstance().setIntegerForKey("WatchAD_Count", 6);
  Request("LevelRed");
  ASSERT_EQ(sdk.shown, std::vector<std::string>{"rewarded:normal"});
  EXPECT_EQ(musicStops, 1);
  // The cool-down begins when the video is shown, not when it completes.
  EXPECT_EQ(economy.coolDownsBegun, std::vector<std::string>{TavoAdManager::AdsName_Ironsource});
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(musicResumes, 0) << "the music stays off while the video plays";
  sdk.listener.rewardedCompleted("normal");
  EXPECT_EQ(musicResumes, 1);
  EXPECT_EQ(results, std::vector<AdFinishState>{AdFinishState::ADState_RewardedAdCompleted});
  // The decision is used up with the video, so the next request decides afresh.
  EXPECT_FALSE(manager->isShowRewardAdRand);
  // The watched-video event counts against the server's video count: it
  // waits for the watch report's answer.
  EXPECT_EQ(economy.calls, (std::vector<std::string>{"watch:LevelRed:IronSource", "times:IronSource"}));
  economy.AnswerWatch();
  EXPECT_EQ(economy.calls, (std::vector<std::string>{"watch:LevelRed:IronSource", "times:IronSource",
                                                     "event:101:1000:0:7"}));
  const std::vector<std::string> expected = {"LoadRewardedAdIronSource", "ShowReward_LevelRed",
                                             "RewardedAdCompleted_LevelRed", "total_reward"};
  // std::equal below reads expected.size() entries from events, so events must be at least that
  // long. Only the beginning is compared; later events are left open.
  ASSERT_GE(attribution.events.size(), expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), attribution.events.begin()));
}

// Two separate switches are tried: an unrecorded view keeps the watch report but drops the player
// event, and with the entry off the economy gets no call for the view.
TEST_F(TavoAdManagerTest, NotRecordedViewSendsNoPlayerEventAndEntryOffReportsNothing) {
  manager->ShowRewardedAd([this](AdFinishState s) { results.push_back(s); }, "coins", false, "normal");
  sdk.listener.rewardedCompleted("normal");
  EXPECT_EQ(economy.calls, (std::vector<std::string>{"watch:coins:IronSource", "times:IronSource"}));

  economy.calls.clear();
  economy.entry = false;
  Request();
  sdk.listener.rewardedCompleted("normal");
  // The requester is still told in both cases; only the reporting differs.
  EXPECT_EQ(results.size(), 2u);
  EXPECT_TRUE(economy.calls.empty());
}

// An interstitial that stands in for a rewarded video has no "completed" callback here, so its
// closing counts as completion and pays.
TEST_F(TavoAdManagerTest, RateOneServesEveryRequestByAnInterstitialThatPaysOnClose) {
  economy.rewardInterstitialRate = 1.0;
  for (int i = 0; i < 3; ++i) {
    // The draws are 0, 0.4 and 0.8, all below the rate of 1, so each request must get the
    // interstitial.
    r = i * 0.4;
    Request();
    ASSERT_EQ(sdk.shown.back(), "interstitial");
    sdk.listener.interstitialClosed();
  }
  EXPECT_EQ(sdk.shown.size(), 3u);
  EXPECT_EQ(results, std::vector<AdFinishState>(3, AdFinishState::ADState_RewardedAdCompleted));
  EXPECT_EQ(std::count(economy.calls.begin(), economy.calls.end(), "times:IronSource"), 3);
}

// Unlike the interstitial of a reward request, one shown by ShowInterstitialAd pays nobody when it
// closes.
TEST_F(TavoAdManagerTest, PlainInterstitialCloseOnlyLoadsTheNext) {
  // Taken as a baseline, since loads made while the manager was being set up are already counted.
  const int loads = sdk.interstitialLoads;
  manager->ShowInterstitialAd();
  EXPECT_EQ(musicStops, 1);
  sdk.listener.interstitialClosed();
  EXPECT_EQ(musicResumes, 1);
  EXPECT_EQ(sdk.interstitialLoads, loads + 1);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(economy.calls.empty());
  EXPECT_TRUE(Tracked("ShowInterstitialAd"));
}

// Nothing to show: nothing is shown, and the caller hears so at once (it
// may have closed a popup for the video).
TEST_F(TavoAdManagerTest, NothingAvailableWithEntryOffShowsNothingAndReportsTheFailure) {
  economy.entry = false;
  sdk.rewarded = sdk.interstitial = false;
  Request();
  EXPECT_TRUE(sdk.shown.empty());
  EXPECT_TRUE(economy.messages.empty());
  EXPECT_EQ(results, std::vector<AdFinishState>{AdFinishState::ADState_RewardedAdFailed});
  EXPECT_FALSE(manager->isShowRewardAdRand);
}

TEST_F(TavoAdManagerTest, FirstFailureEventsComeOnceInOrder) {
  sdk.rewarded = sdk.interstitial = false;
  economy.entry = false;
  // Five failing requests give three events numbered 1 to 3; the fourth and fifth add none, though
  // the stored request count still goes up to 5.
  for (int i = 0; i < 5; ++i) Request();
  std::vector<std::string> failures;
  for (const auto& e : attribution.events) {
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // number at the end free.
    if (e.rfind("首次观看就失败", 0) == 0) failures.push_back(e);
  }
  EXPECT_EQ(failures, (std::vector<std::string>{"首次观看就失败1", "首次观看就失败2", "首次观看就失败3"}));
  EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("ShowRewardedAdCount", 0), 5);
}

// The series of failure events depends on the first request having failed. Here the first one
// succeeds, so the two failures after it send none of them.
TEST_F(TavoAdManagerTest, NoSecondFailureEventAfterASuccessfulFirstRequest) {
  economy.rewardInterstitialRate = 0.0;
  Request();
  sdk.listener.rewardedCompleted("normal");
  sdk.rewarded = sdk.interstitial = false;
  Request();
  Request();
  for (const auto& e : attribution.events) EXPECT_EQ(e.rfind("首次观看就失败", 0), std::string::npos) << e;
}

// An ad is available but the economy refuses the view, so the player gets the NoVideoDes text from
// the fixture's table and the requester gets a failure.
TEST_F(TavoAdManagerTest, AllowanceUsedUpShowsNoVideoDes) {
  economy.canWatch = false;
  economy.rewardInterstitialRate = 0.0;
  Request();
  EXPECT_TRUE(sdk.shown.empty());
  EXPECT_EQ(economy.messages, std::vector<std::string>{"Tips|No videos left today|30|"});
  EXPECT_EQ(results, std::vector<AdFinishState>{AdFinishState::ADState_RewardedAdFailed});
}

// With the entry on, a request that finds no ad shows a message. The first has no cool-down to
// name; the second, with 40 set, carries it as T40.
TEST_F(TavoAdManagerTest, LoadingMessageNamesTheCoolDown) {
  sdk.rewarded = sdk.interstitial = false;
  Request();
  economy.coolDown = 40;
  Request();
  EXPECT_EQ(economy.messages, (std::vector<std::string>{"Tips|AD is loading...|30|",
                                                        "Tips|Loading video, please try later.|26|T40"}));
}

// Both endings must still bring the music back, tell the requester which one it was and clear the
// decision, without any economy call.
TEST_F(TavoAdManagerTest, SkippedOrFailedVideoPaysNothing) {
  economy.rewardInterstitialRate = 0.0;
  Request();
  sdk.listener.rewardedSkipped("normal");
  Request();
  sdk.listener.rewardedFailed("normal");
  EXPECT_EQ(musicResumes, 2);
  EXPECT_EQ(results, (std::vector<AdFinishState>{AdFinishState::ADState_RewardedAdSkip,
                                                 AdFinishState::ADState_RewardedAdFailed}));
  EXPECT_TRUE(economy.calls.empty());
  EXPECT_FALSE(manager->isShowRewardAdRand);
}

// Three attempts, each with one condition changed. A draw of 0.1 would pass the rate of 0.5 but
// player_guide is not set; then it is set but 0.6 is too high; at last 0.1 passes and the ad is
// shown.
TEST_F(TavoAdManagerTest, RandomInterstitialNeedsTheTutorialAndTheRate) {
  economy.interstitialRate = 0.5;
  r = 0.1;
  manager->ShowInterstitialAdProb();
  EXPECT_TRUE(sdk.shown.empty());
  UserDefault::getInstance().setBoolForKey("player_guide", true);
  r = 0.6;
  manager->ShowInterstitialAdProb();
  EXPECT_TRUE(sdk.shown.empty());
  r = 0.1;
  manager->ShowInterstitialAdProb2();
  EXPECT_EQ(sdk.shown, std::vector<std::string>{"interstitial"});
}

// The refused Create must also leave the existing manager registered as the instance.
TEST_F(TavoAdManagerTest, OnlyOneInstance) {
  TavoAdManager::Services services;
  services.sdk = &sdk;
  EXPECT_EQ(TavoAdManager::Create(std::move(services)), nullptr);
  EXPECT_EQ(TavoAdManager::instance(), manager.get());
}

TEST_F(TavoAdManagerTest, CoinPurchasesGoThroughTheStore) {
  StandinStore store({{"coins_1", 0.99}});
  Make(&store);
  std::vector<std::string> bought;
  auto connection = manager->PurchaseCompleted().Connect([&](std::string p) { bought.push_back(p); });
  manager->PurchaseCoin("coins_1");
  // A product that the store doesn't carry must not show up in bought, neither now nor after the
  // update.
  manager->PurchaseCoin("nope");
  EXPECT_TRUE(bought.empty());
  // The store completes a purchase in Update, not inside PurchaseCoin, so bought is still empty on
  // the line before.
  store.Update();
  EXPECT_EQ(bought, std::vector<std::string>{"coins_1"});
  // The price in the event name comes from the store's product entry for coins_1.
  EXPECT_TRUE(Tracked("Buy_0.99"));
  EXPECT_TRUE(Tracked("af_purchase"));
}

// Every package of the shipped coin catalogue (what the coin shop offers)
// is sold by the stand-in store built from that same catalogue; a purchase
// that cannot go through is reported, not dropped.
TEST_F(TavoAdManagerTest, EveryShopPackageIsSoldByTheStore) {
  // Reads the catalogue from the source tree, so an edit to the shipped file is tested as it
  // stands.
  std::ifstream in(std::string(WS_SOURCE_DIR) + "/resources/" + game::CoinCatalogue::kPath);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const auto packages = game::CoinCatalogue::Parse(text);
  // Guards against a missing or unreadable catalogue, with which the loop below would run zero
  // times and pass.
  ASSERT_GE(packages.size(), 3u);
  StandinStore store(game::CoinCatalogue::StoreProducts(packages));
  Make(&store);
  std::vector<std::string> bought, failed;
  auto ok = manager->PurchaseCompleted().Connect([&](std::string p) { bought.push_back(p); });
  auto bad = manager->PurchaseFailed().Connect([&](std::string p) { failed.push_back(p); });
  for (const auto& package : packages) {
    SCOPED_TRACE(package.productId);
    manager->PurchaseCoin(package.productId);
    // Each purchase is completed before the next begins, so bought.back() belongs to this package.
    store.Update();
    ASSERT_FALSE(bought.empty());
    EXPECT_EQ(bought.back(), package.productId);
  }
  EXPECT_EQ(bought.size(), packages.size());
  EXPECT_TRUE(failed.empty());
  // This id is not in the catalogue. The failure is signalled within the call, with no Update in
  // between.
  manager->PurchaseCoin("AddCoin_0.99");
  EXPECT_EQ(failed, std::vector<std::string>{"AddCoin_0.99"});
}

}  // namespace
