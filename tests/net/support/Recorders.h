/*
 * Implements three hook interfaces with classes that store what they are told in public fields, so
 * a test can drive the client and then inspect the calls. Events are appended to lists or counted,
 * which keeps repeats, whereas settings such as the button state, the channel and the limits keep
 * just the latest value. Some fields work the other way round: a test fills channelReady,
 * perAdLimit or buffRemain before the client asks. Each list has its own order, so the sequence of
 * calls across different lists is not recorded.
 */
#pragma once
// Recording stand-ins for the views, attribution and activity hooks the
// server client talks to.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/IAttribution.h"
#include "net/ICashHooks.h"
#include "net/IViewOpener.h"

namespace wsnet::test {

class RecordingViews final : public IViewOpener {
 public:
  struct Box {
    std::string title;
    std::string text;
    int fontSize;
  };
  void ShowMessageBox(const std::string& title, const std::string& text, int fontSize) override {
    boxes.push_back({title, text, fontSize});
  }
  void CreateView(int viewId, const ReplyDict& parameters) override {
    created.emplace_back(viewId, parameters);
  }
  void RefreshView(int viewId) override { refreshed.push_back(viewId); }
  void CloseView(int viewId) override { closed.push_back(viewId); }
  void SetRedPacketButtonVisible(bool visible) override { button = visible; }
  void HideBusyIndicator() override { ++busyHidden; }
  void ShowMoneyTip(const std::string& text) override { moneyTips.push_back(text); }
  void ShowTicketTip(int count) override { ticketTips.push_back(count); }
  void RefreshSignMarker() override { ++signMarkers; }

  std::vector<Box> boxes;
  std::vector<std::pair<int, ReplyDict>> created;
  std::vector<int> refreshed;
  std::vector<int> closed;
  // Stays empty until the first call, so a test can tell "never set" from "hidden".
  std::optional<bool> button;
  int busyHidden = 0;
  std::vector<std::string> moneyTips;
  std::vector<int> ticketTips;
  int signMarkers = 0;
};

class RecordingAttribution final : public IAttribution {
 public:
  // A test sets channelReady to false to play the case where attribution has no data yet.
  // MediaSource() and Campaign() return their fixed texts regardless.
  [[nodiscard]] bool HasChannelData() const override { return channelReady; }
  [[nodiscard]] std::string MediaSource() const override { return "organic"; }
  [[nodiscard]] std::string Campaign() const override { return "spring"; }
  void SetChannel(const std::string& channel) override { newChannel = channel; }
  void TrackEvent(const std::string& name, const std::string& value) override {
    events.emplace_back(name, value);
  }
  void TrackRegistration() override { ++registrations; }

  // Drops the values but keeps order and repeats, so a test can compare the whole sequence of
  // event names at once.
  [[nodiscard]] std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.first);
    return out;
  }

  bool channelReady = true;
  std::optional<std::string> newChannel;
  std::vector<std::pair<std::string, std::string>> events;
  int registrations = 0;
};

class RecordingCash final : public ICashHooks {
 public:
  // The whole map is replaced, so a key missing from the new limits is gone, unlike in
  // SetSystemLimit(), which changes one index at a time.
  void SetAdWatchCountLimit(const std::map<std::string, int>& limits) override { countLimits = limits; }
  void SetAdpWatchTimeCDLimit(const std::map<std::string, int>& limits) override { intervalLimits = limits; }
  void SetSystemLimit(int index, int watchInterval, std::optional<int> cumulTime) override {
    // With calls (1, 30, nullopt) and (2, 60, 600) both entries remain; a second call for index 1
    // overwrites only that one.
    systemLimits[index] = {watchInterval, cumulTime};
  }
  void SetInterstitialRates(std::optional<double> trigger, std::optional<double> interstitial) override {
    // Both rates are replaced together, so an empty argument erases a value stored earlier.
    rates = {trigger, interstitial};
  }
  [[nodiscard]] int GetPerAdWatchTimes(const std::string& adKey) const override {
    const auto it = perAdLimit.find(adKey);
    // An ad key the test did not set reads as 0, the same as a key set to 0.
    return it == perAdLimit.end() ? 0 : it->second;
  }
  // Only records the call. After AddBuffTime(1, 60), GetBuffRemain(1) still returns what the test
  // put into buffRemain.
  void AddBuffTime(int kind, int seconds) override { buffAdds.emplace_back(kind, seconds); }
  [[nodiscard]] std::optional<int> GetBuffRemain(int kind) const override {
    const auto it = buffRemain.find(kind);
    // An unknown kind gives nullopt, which is distinct from a buff with 0 remaining.
    return it == buffRemain.end() ? std::nullopt : std::optional<int>(it->second);
  }
  void SendGetInvitePrizeRequest() override { ++invitePrize; }
  void SendClaimInvitePrizeRequest() override { ++claimCommission; }
  void SendGetLevePrizeRequest(int type) override { levelPrize.push_back(type); }

  std::map<std::string, int> countLimits, intervalLimits, perAdLimit;
  std::map<int, std::pair<int, std::optional<int>>> systemLimits;
  std::pair<std::optional<double>, std::optional<double>> rates;
  std::vector<std::pair<int, int>> buffAdds;
  std::map<int, int> buffRemain;
  int invitePrize = 0;
  int claimCommission = 0;
  std::vector<int> levelPrize;
};

}  // namespace wsnet::test
