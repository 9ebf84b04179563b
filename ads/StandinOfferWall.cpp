/*
 * Imitates an offer wall and a survey wall in memory, answering callbacks directly inside the
 * calls. The offer wall pays into a balance that the caller must query and spend, while the survey
 * wall passes its reward straight to a callback.
 */
#include "ads/StandinOfferWall.h"

StandinOfferWall::StandinOfferWall(std::string currency, int amount, double readyDelay)
    : m_currency(std::move(currency)), m_amount(amount), m_readyLeft(readyDelay) {}

void StandinOfferWall::Connect(std::function<void()> onConnect) {
  m_connected = true;
  if (onConnect) onConnect();
}

void StandinOfferWall::RequestPlacement(const std::string&) {
  m_requested = true;
}

bool StandinOfferWall::IsContentReady(const std::string& placement) const {
  return m_connected && m_requested && placement == "Offerwall" && m_readyLeft <= 0;
}

// Only credits the balance and notifies nobody. The placement stays ready, so two shows worth 50
// leave 100 to spend.
void StandinOfferWall::ShowPlacement(const std::string& placement) {
  if (!IsContentReady(placement)) return;
  m_balance += m_amount;
}

void StandinOfferWall::GetCurrencyBalance(std::function<void(const std::string&, int)> reply) {
  if (reply) reply(m_currency, m_balance);
}

void StandinOfferWall::SpendCurrency(int amount, std::function<void(const std::string&, int)> reply) {
  // Rejected amounts get no reply at all, so a caller must not wait for one.
  if (amount <= 0 || amount > m_balance) return;
  m_balance -= amount;
  if (reply) reply(m_currency, amount);
}

void StandinOfferWall::Update(double seconds) {
  // The delay counts from the placement request, not from connecting.
  if (m_requested && m_readyLeft > 0) m_readyLeft -= seconds;
}

StandinSurveyWall::StandinSurveyWall(std::string currency, int amount, bool available)
    : m_currency(std::move(currency)), m_amount(amount), m_available(available) {}

void StandinSurveyWall::Configure(const std::string&, const std::string&) {}

void StandinSurveyWall::InitPlacement(const std::string&, std::function<void(bool)> onReady) {
  m_ready = true;
  if (onReady) onReady(m_available);
}

void StandinSurveyWall::ShowSurveyWall(
    std::function<void()> onDismissed,
    std::function<void(int, const std::string&, const std::string&)> onReward) {
  if (!IsSurveyWallAvailable()) return;
  // Each InitPlacement allows one survey; clearing the flag before the callbacks lets them prepare
  // the next one.
  m_ready = false;
  if (onReward) onReward(m_amount, m_currency, "survey-" + std::to_string(++m_transactions));
  if (onDismissed) onDismissed();
}
