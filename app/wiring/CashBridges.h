/*
 * Declares four adapters between the cash framework and the interfaces it is reached through.
 * Three are handed to the server client as its views, attribution and cash services; the fourth
 * goes to the ad facade as its economy. CashWiring owns them and passes them on as raw pointers,
 * so each has to live until it is detached again. The attribution adapter is the one with a data
 * member of its own; the other three declare none.
 */
#pragma once
// The cash framework's side of the server client's interfaces: its windows
// and views, the attribution channel, the limits and countdowns, and the ad
// facade's link to the economy.

#include <optional>
#include <string>

#include "ads/IAdEconomy.h"
#include "net/IAttribution.h"
#include "net/ICashHooks.h"
#include "net/IViewOpener.h"

class ViewOpenerBridge final : public wsnet::IViewOpener {
 public:
  void ShowMessageBox(const std::string& titleKey, const std::string& text, int fontSize) override;
  void CreateView(int viewId, const wsnet::ReplyDict& parameters) override;
  void RefreshView(int viewId) override;
  void CloseView(int viewId) override;
  void SetRedPacketButtonVisible(bool visible) override;
  void HideBusyIndicator() override;
  void ShowMoneyTip(const std::string& text) override;
  void ShowTicketTip(int count) override;
};

class AttributionBridge final : public wsnet::IAttribution {
 public:
  [[nodiscard]] bool HasChannelData() const override;
  [[nodiscard]] std::string MediaSource() const override;
  [[nodiscard]] std::string Campaign() const override;
  void SetChannel(const std::string& channel) override;
  void TrackEvent(const std::string& name, const std::string& value) override;
  void TrackRegistration() override;

 private:
  // An optional keeps "no channel" apart from a channel that is an empty string.
  std::optional<std::string> m_channel;
};

class CashHooksBridge final : public wsnet::ICashHooks {
 public:
  void SetAdWatchCountLimit(const std::map<std::string, int>& limits) override;
  void SetAdpWatchTimeCDLimit(const std::map<std::string, int>& limits) override;
  // An absent cumulTime is not the same as 0, so it has to be tested before it is read.
  void SetSystemLimit(int index, int watchInterval, std::optional<int> cumulTime) override;
  // Either rate may be absent on its own.
  void SetInterstitialRates(std::optional<double> triggerRate,
                            std::optional<double> interstitialRate) override;
  [[nodiscard]] int GetPerAdWatchTimes(const std::string& adKey) const override;
  void AddBuffTime(int kind, int seconds) override;
  // No value and 0 seconds are different answers; callers must test the result before reading it.
  [[nodiscard]] std::optional<int> GetBuffRemain(int kind) const override;
};

class AdEconomyBridge final : public IAdEconomy {
 public:
  [[nodiscard]] bool GetRedPacketEntry() const override;
  [[nodiscard]] bool IsCanWatchAds() const override;
  // An empty afterReply is a legal argument, and calling an empty std::function throws, so test it
  // first.
  void SendWatchVideoRequest(const std::string& place, const std::string& network,
                             std::function<void()> afterReply) override;
  void UpdateAdsTimes(const std::string& network) override;
  void SendPlayerEvent(int targetType, int finshCountID, int targetExtra, int finishCount) override;
  void MarkAdClick() override;
  void ShowMessage(const std::string& title, const std::string& content, int fontSize,
                   const std::string& tip) override;
  [[nodiscard]] std::string FormatCountdown(int seconds) const override;
  [[nodiscard]] double RewardInterstitialRate() const override;
  [[nodiscard]] double InterstitialRate() const override;
  void BeginWatchCoolDown(const std::string& network) override;
  [[nodiscard]] int AdCoolDownSeconds() const override;
};
