#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/StandinAdSdk.h"
#include "ads/StandinAttribution.h"

namespace {

using Availability = StandinSettings::Availability;
using Outcome = StandinSettings::Outcome;

struct Recorder {
  std::vector<std::string> log;
  // The lambdas hold a pointer to this Recorder, so it must stay at the same address and be alive
  // whenever the SDK reports.
  IAdSdk::Listener Listener() {
    IAdSdk::Listener l;
    l.rewardedCompleted = [this](const std::string&) { log.push_back("completed"); };
    l.rewardedSkipped = [this](const std::string&) { log.push_back("skipped"); };
    l.rewardedFailed = [this](const std::string&) { log.push_back("failed"); };
    l.interstitialClosed = [this] { log.push_back("closed"); };
    return l;
  }
};

TEST(StandinAdSdkTest, OutcomesOfARewardedVideo) {
  struct Case {
    Outcome outcome;
    const char* expected;
  };
  const Case cases[] = {
      {Outcome::Complete, "completed"}, {Outcome::Skip, "skipped"}, {Outcome::Fail, "failed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    StandinSettings settings;
    settings.outcome = c.outcome;
    settings.duration = 3;
    StandinAdSdk sdk(settings);
    Recorder rec;
    sdk.Init("", rec.Listener());
    sdk.ShowRewardedVideo("normal");
    EXPECT_EQ(sdk.CurrentAd(), StandinAdSdk::Showing::Rewarded);
    // Four seconds for a 3 second video: the outcome arrives without a Close(), and the extra step
    // shows that it is reported once.
    for (int i = 0; i < 4; ++i) sdk.Update(1.0);
    EXPECT_EQ(rec.log, std::vector<std::string>{c.expected});
    EXPECT_EQ(sdk.CurrentAd(), StandinAdSdk::Showing::None);
  }
}

TEST(StandinAdSdkTest, PlayerClosesOnlyAfterTheCountdown) {
  StandinSettings settings;
  settings.duration = 5;
  StandinAdSdk sdk(settings);
  Recorder rec;
  sdk.Init("", rec.Listener());
  sdk.ShowRewardedVideo("normal");
  sdk.Update(4.0);
  // One of the 5 seconds is left, so this Close() is ignored: nothing is reported and the
  // countdown keeps its value.
  sdk.Close();
  EXPECT_TRUE(rec.log.empty());
  EXPECT_DOUBLE_EQ(sdk.SecondsLeft(), 1.0);
  sdk.Update(1.0);
  EXPECT_TRUE(sdk.CanClose());
  sdk.Close();
  EXPECT_EQ(rec.log, std::vector<std::string>{"completed"});
}

TEST(StandinAdSdkTest, AvailabilityModes) {
  StandinSettings settings;
  settings.rewarded = Availability::Delay;
  settings.interstitial = Availability::Never;
  settings.loadDelay = 2;
  settings.outcome = Outcome::Complete;
  // With no duration the video ends at the next Update, however short, and not inside
  // ShowRewardedVideo.
  settings.duration = 0;
  StandinAdSdk sdk(settings);
  Recorder rec;
  sdk.Init("", rec.Listener());
  sdk.LoadInterstitial();
  EXPECT_FALSE(sdk.IsRewardedVideoAvailable("normal"));
  sdk.Update(1.5);
  EXPECT_FALSE(sdk.IsRewardedVideoAvailable("normal"));
  // 1.5 + 0.5 reaches the load delay of 2 exactly, which is enough for the video to be available.
  sdk.Update(0.5);
  EXPECT_TRUE(sdk.IsRewardedVideoAvailable("normal"));
  EXPECT_FALSE(sdk.IsInterstitialReady());
  sdk.ShowRewardedVideo("normal");
  sdk.Update(0.1);
  EXPECT_EQ(rec.log, std::vector<std::string>{"completed"});
  EXPECT_FALSE(sdk.IsRewardedVideoAvailable("normal"));  // reloading
  // Availability is Never for interstitials, so neither the earlier load nor this call puts one on
  // screen.
  sdk.ShowInterstitial();
  EXPECT_EQ(sdk.CurrentAd(), StandinAdSdk::Showing::None);
}

TEST(StandinSettingsTest, ReadsTheAdsSection) {
  auto s = StandinSettings::FromJson(nlohmann::json::parse(R"({"appKey":"k1",
     "standin":{"availability":"never","interstitial":"delay","loadDelay":4,"outcome":"skip",
                "products":{"p":2.5},"offerwall":{"currency":"Diamond","amount":7}}})"));
  EXPECT_EQ(s.appKey, "k1");
  // The "availability" key sets rewarded videos alone; interstitials have a key of their own. The
  // app key is read from outside the "standin" object.
  EXPECT_EQ(s.rewarded, Availability::Never);
  EXPECT_EQ(s.interstitial, Availability::Delay);
  EXPECT_DOUBLE_EQ(s.loadDelay, 4);
  EXPECT_EQ(s.outcome, Outcome::Skip);
  EXPECT_EQ(s.products, (std::map<std::string, double>{{"p", 2.5}}));
  EXPECT_EQ(s.offerwallCurrency, "Diamond");
  EXPECT_EQ(s.offerwallAmount, 7);
  auto bad = StandinSettings::FromJson(
      nlohmann::json::parse(R"({"standin":{"availability":"sometimes","loadDelay":"x"}})"));
  // An unknown word and a value of the wrong type each fall back to the default, Always and 2.0,
  // instead of throwing.
  EXPECT_EQ(bad.rewarded, Availability::Always);
  EXPECT_DOUBLE_EQ(bad.loadDelay, 2.0);
}

TEST(StandinAttributionTest, WritesOneLinePerEventAndDeliversTheChannelLate) {
  // The process id keeps test runs side by side apart, and the removal below clears leftovers,
  // which would otherwise add names to the list.
  const auto dir =
      std::filesystem::temp_directory_path() / ("standin-attribution-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    // The inner block ends the SDK's life before the file is read, so its output is complete by
    // then.
    StandinAttribution sdk(dir.string(), 2.0, {"organic", ""});
    std::string channel;
    sdk.Init("", "app", false, [&](const IAttributionSdk::Conversion& c) { channel = c.mediaSource; });
    sdk.TrackEvent("video1", {{"video1", "1"}});
    sdk.TrackEvent("Day2", {{"Day2", "1"}});
    sdk.Update(1.0);
    EXPECT_TRUE(channel.empty());
    // The second step reaches the 2.0 second delay, and the channel arrives after both events were
    // already tracked.
    sdk.Update(1.0);
    EXPECT_EQ(channel, "organic");
  }
  std::ifstream in(dir / StandinAttribution::kFileName);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    // Each line must be a whole JSON object by itself; parse throws on a broken one, which fails
    // the test.
    auto j = nlohmann::json::parse(line);
    names.push_back(j.at("name").get<std::string>());
    EXPECT_TRUE(j.at("params").is_object());
    EXPECT_TRUE(j.at("time").is_number());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"video1", "Day2"}));
  std::filesystem::remove_all(dir);
}

}  // namespace
