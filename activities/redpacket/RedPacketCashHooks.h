/*
 * Wraps another ICashHooks object and can be used wherever that interface is expected. Calls are
 * handed on with their arguments unchanged and the wrapped object's answers are returned as they
 * are. The level-prize request is the exception: it is defined in the .cpp and goes to
 * LevelRedData.
 */
#pragma once
// The server client's activity hooks with the level prizes added: every
// other hook goes to the hooks it had before.

#include "net/ICashHooks.h"

class RedPacketCashHooks final : public wsnet::ICashHooks {
 public:
  // Keeps a reference and takes no ownership, so the wrapped hooks must outlive this object.
  explicit RedPacketCashHooks(wsnet::ICashHooks& inner) : m_inner(inner) {}

  void SetAdWatchCountLimit(const std::map<std::string, int>& limits) override {
    m_inner.SetAdWatchCountLimit(limits);
  }
  void SetAdpWatchTimeCDLimit(const std::map<std::string, int>& limits) override {
    m_inner.SetAdpWatchTimeCDLimit(limits);
  }
  void SetSystemLimit(int index, int watchInterval, std::optional<int> cumulTime) override {
    m_inner.SetSystemLimit(index, watchInterval, cumulTime);
  }
  void SetInterstitialRates(std::optional<double> triggerRate,
                            std::optional<double> interstitialRate) override {
    m_inner.SetInterstitialRates(triggerRate, interstitialRate);
  }
  [[nodiscard]] int GetPerAdWatchTimes(const std::string& adKey) const override {
    return m_inner.GetPerAdWatchTimes(adKey);
  }
  void AddBuffTime(int kind, int seconds) override { m_inner.AddBuffTime(kind, seconds); }
  [[nodiscard]] std::optional<int> GetBuffRemain(int kind) const override {
    return m_inner.GetBuffRemain(kind);
  }
  void SendGetInvitePrizeRequest() override { m_inner.SendGetInvitePrizeRequest(); }
  void SendClaimInvitePrizeRequest() override { m_inner.SendClaimInvitePrizeRequest(); }
  // Does not reach m_inner: whatever the wrapped hooks do for a level prize is not run by this
  // call.
  void SendGetLevePrizeRequest(int type) override;

  [[nodiscard]] wsnet::ICashHooks& Inner() const { return m_inner; }

 private:
  wsnet::ICashHooks& m_inner;
};
