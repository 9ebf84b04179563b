#pragma once
// Start-up of the invitations: registers the invitation views, makes the QR
// util, sends the invite data and the friend list after login and every
// 300 s, shows the server's refusals and commission tips, and makes the
// server client's invite-prize and commission hooks send their requests.
// Destroying it puts the server client's hooks back as they were.

#include <memory>
#include <string>

#include "net/ICashHooks.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class CreateQRUtil;

// The server client's hooks with the invitation requests added.
class ShareCashHooks final : public wsnet::ICashHooks {
 public:
  explicit ShareCashHooks(wsnet::ICashHooks& inner) : m_inner(inner) {}
  void SetAdWatchCountLimit(const std::map<std::string, int>& l) override { m_inner.SetAdWatchCountLimit(l); }
  void SetAdpWatchTimeCDLimit(const std::map<std::string, int>& l) override { m_inner.SetAdpWatchTimeCDLimit(l); }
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
  [[nodiscard]] std::optional<int> GetBuffRemain(int kind) const override { return m_inner.GetBuffRemain(kind); }
  void SendGetInvitePrizeRequest() override;
  void SendClaimInvitePrizeRequest() override;
  void SendGetLevePrizeRequest(int type) override { m_inner.SendGetLevePrizeRequest(type); }
  [[nodiscard]] wsnet::ICashHooks& Inner() const { return m_inner; }

 private:
  wsnet::ICashHooks& m_inner;
};

class ShareSetup {
 public:
  // dataFolder: where the share poster is written.
  [[nodiscard]] static std::unique_ptr<ShareSetup> Install(engine::Engine& engine, const std::string& dataFolder);
  ~ShareSetup();
  ShareSetup(const ShareSetup&) = delete;
  ShareSetup& operator=(const ShareSetup&) = delete;

 private:
  ShareSetup() = default;
  std::unique_ptr<CreateQRUtil> m_qr;
  std::unique_ptr<ShareCashHooks> m_hooks;
  engine::GameObject* m_refresher = nullptr;
};
