#pragma once
// The server client's activity hooks with the invitation requests added:
// the login's invite-prize request and the heartbeat's commission claim.
// Every other hook goes to the hooks it had before.

#include "net/ICashHooks.h"

class ShareCashHooks final : public wsnet::ICashHooks {
 public:
  explicit ShareCashHooks(wsnet::ICashHooks& inner) : m_inner(inner) {}
  void SetAdWatchCountLimit(const std::map<std::string, int>& l) override { m_inner.SetAdWatchCountLimit(l); }
  void SetAdpWatchTimeCDLimit(const std::map<std::string, int>& l) override {
    m_inner.SetAdpWatchTimeCDLimit(l);
  }
  void SetSystemLimit(int index, int watchInterval, std::optional<int> cumulTime) override {
    m_inner.SetSystemLimit(index, watchInterval, cumulTime);
  }
  void SetInterstitialRates(std::optional<double> t, std::optional<double> i) override {
    m_inner.SetInterstitialRates(t, i);
  }
  [[nodiscard]] int GetPerAdWatchTimes(const std::string& adKey) const override {
    return m_inner.GetPerAdWatchTimes(adKey);
  }
  void AddBuffTime(int kind, int seconds) override { m_inner.AddBuffTime(kind, seconds); }
  [[nodiscard]] std::optional<int> GetBuffRemain(int kind) const override {
    return m_inner.GetBuffRemain(kind);
  }
  void SendGetInvitePrizeRequest() override;
  void SendClaimInvitePrizeRequest() override;
  void SendGetLevePrizeRequest(int type) override { m_inner.SendGetLevePrizeRequest(type); }
  [[nodiscard]] wsnet::ICashHooks& Inner() const { return m_inner; }

 private:
  wsnet::ICashHooks& m_inner;
};
