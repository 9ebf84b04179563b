/*
 * Stands in for the ad SDK, the ad economy and attribution with structs whose answers come from
 * public fields a test sets, and whose recorded calls land in vectors it compares. Nothing here
 * plays an ad or reports an outcome; the watch report alone is answered, at once by default. A
 * test plays the SDK's part by calling the stored listener or conversion callback, both empty
 * until Init has run.
 */
#pragma once
// Recording fakes of the SDKs and the economy for the ad tests.

#include <map>
#include <string>
#include <vector>

#include "ads/IAdEconomy.h"
#include "ads/IAdSdk.h"
#include "ads/IAttributionSdk.h"

struct FakeAdSdk final : IAdSdk {
  void Init(const std::string&, Listener l) override { listener = std::move(l); }
  bool IsRewardedVideoAvailable(const std::string&) const override { return rewarded; }
  bool IsInterstitialReady() const override { return interstitial; }
  // Showing records the placement but neither looks at the availability flags nor reports an
  // outcome; that takes a call through listener. ShowRewardedVideo("normal") leaves
  // "rewarded:normal" in shown.
  void ShowRewardedVideo(const std::string& placement) override { shown.push_back("rewarded:" + placement); }
  void ShowInterstitial() override { shown.push_back("interstitial"); }
  void LoadInterstitial() override { ++interstitialLoads; }
  void LoadBanner() override {}
  void DisplayBanner() override {}
  void HideBanner() override {}
  void OnApplicationPause(bool) override {}

  bool rewarded = true;
  bool interstitial = true;
  int interstitialLoads = 0;
  std::vector<std::string> shown;
  Listener listener;
};

struct FakeEconomy final : IAdEconomy {
  bool GetRedPacketEntry() const override { return entry; }
  bool IsCanWatchAds() const override { return canWatch; }
  // The report is recorded before the reply runs, so in calls it comes ahead of whatever the reply
  // records. With answerAtOnce false one reply is held at a time, and a second report replaces it.
  void SendWatchVideoRequest(const std::string& place, const std::string& network,
                             std::function<void()> afterReply) override {
    calls.push_back("watch:" + place + ":" + network);
    if (answerAtOnce) {
      if (afterReply) afterReply();
    } else {
      pendingWatchReply = std::move(afterReply);
    }
  }
  bool answerAtOnce = true;                 // false: the watch report's answer waits for AnswerWatch()
  std::function<void()> pendingWatchReply;  // run by AnswerWatch()
  void AnswerWatch() {
    // The field is emptied before the reply runs, so a reply that sends another report can store
    // its own answer here, and a second AnswerWatch() without a new report does nothing.
    auto reply = std::exchange(pendingWatchReply, {});
    if (reply) reply();
  }
  void UpdateAdsTimes(const std::string& network) override { calls.push_back("times:" + network); }
  void SendPlayerEvent(int type, int id, int extra, int count) override {
    calls.push_back("event:" + std::to_string(type) + ":" + std::to_string(id) + ":" + std::to_string(extra) +
                    ":" + std::to_string(count));
  }
  void MarkAdClick() override { calls.push_back("click"); }
  void ShowMessage(const std::string& title, const std::string& content, int font,
                   const std::string& tip) override {
    messages.push_back(title + "|" + content + "|" + std::to_string(font) + "|" + tip);
  }
  std::string FormatCountdown(int seconds) const override { return "T" + std::to_string(seconds); }
  double RewardInterstitialRate() const override { return rewardInterstitialRate; }
  double InterstitialRate() const override { return interstitialRate; }
  void BeginWatchCoolDown(const std::string& network) override { coolDownsBegun.push_back(network); }
  int AdCoolDownSeconds() const override { return coolDown; }

  bool entry = true;
  double rewardInterstitialRate = 0.3;
  double interstitialRate = 0.2;
  int coolDown = -1;
  std::vector<std::string> coolDownsBegun;
  bool canWatch = true;
  std::vector<std::string> calls;
  std::vector<std::string> messages;
};

struct FakeAttribution final : IAttributionSdk {
  void Init(const std::string&, const std::string&, bool,
            std::function<void(const Conversion&)> cb) override {
    onConversion = std::move(cb);
  }
  void TrackEvent(const std::string& name, const std::map<std::string, std::string>&) override {
    events.push_back(name);
  }
  std::vector<std::string> events;
  std::function<void(const Conversion&)> onConversion;
};
