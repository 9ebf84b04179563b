#pragma once
// Stand-ins of the offer-wall SDK and the survey SDK. The offer wall's
// "Offerwall" placement has content a few seconds after connecting; showing
// it completes a mission worth the configured currency and amount, which the
// next balance query reports. The survey wall pays the same way when it is
// dismissed.

#include <functional>
#include <string>

class StandinOfferWall {
 public:
  StandinOfferWall(std::string currency, int amount, double readyDelay);

  void Connect(std::function<void()> onConnect);
  void RequestPlacement(const std::string& placement);
  [[nodiscard]] bool IsContentReady(const std::string& placement) const;
  void ShowPlacement(const std::string& placement);
  void GetCurrencyBalance(std::function<void(const std::string& currency, int balance)> reply);
  void SpendCurrency(int amount, std::function<void(const std::string& currency, int spent)> reply);
  void Update(double seconds);

 private:
  std::string m_currency;
  int m_amount;
  double m_readyLeft;
  bool m_connected = false;
  bool m_requested = false;
  int m_balance = 0;
};

class StandinSurveyWall {
 public:
  StandinSurveyWall(std::string currency, int amount, bool available);

  void Configure(const std::string& apiToken, const std::string& userId);
  void InitPlacement(const std::string& placementId, std::function<void(bool ready)> onReady);
  [[nodiscard]] bool IsSurveyWallAvailable() const { return m_ready && m_available; }
  [[nodiscard]] bool IsReady() const { return m_ready; }
  void ShowSurveyWall(
      std::function<void()> onDismissed,
      std::function<void(int amount, const std::string& currency, const std::string& tx)> onReward);

 private:
  std::string m_currency;
  int m_amount;
  bool m_available;
  bool m_ready = false;
  int m_transactions = 0;
};
