/*
 * Answers ad and purchase requests with results chosen in advance and counts what was asked.
 * ShowRewardedAd turns the configured outcome into a finish state and PurchaseCoin raises the
 * purchase event, both by way of Deliver.
 */
#include "game/screens/StandInAdService.h"

#include "engine/Engine.h"
#include "core/Log.h"

namespace game {

StandInAdService::StandInAdService(engine::Engine* engine, Outcome outcome)
    : m_engine(engine), m_outcome(outcome) {}

// The match is exact, so "Complete" gives nullopt and the caller picks the fallback.
std::optional<StandInAdService::Outcome> StandInAdService::ParseOutcome(std::string_view text) {
  if (text == "none") return Outcome::None;
  if (text == "complete") return Outcome::Complete;
  if (text == "skip") return Outcome::Skip;
  return std::nullopt;
}

const char* StandInAdService::OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Complete:
      return "complete";
    case Outcome::Skip:
      return "skip";
    case Outcome::None:
      break;
  }
  return "none";
}

// Without an engine the callback runs inside the requesting call, before that call returns, so a
// caller should finish its own setup before asking.
void StandInAdService::Deliver(std::function<void()> fn) {
  if (m_engine != nullptr)
    m_engine->Post(std::move(fn));
  else
    fn();
}

void StandInAdService::ShowRewardedAd(AD_FINISH_STATE listener, const std::string& name, bool,
                                      const std::string&) {
  // The listener still hears of the failure, so a caller waiting for it can go on. The counts and
  // the last name stay unchanged, as no video was shown.
  if (m_outcome == Outcome::None) {
    wslog::Info("[StandInAdService] No rewarded video ready for ", name, ".");
    if (listener) Deliver([listener = std::move(listener)] { listener(AdFinishState::ADState_RewardedAdFailed); });
    return;
  }
  ++m_counts.rewardedShown;
  m_counts.lastRewardedName = name;
  // The state is fixed here and captured by value, so a SetOutcome before delivery does not alter
  // this result.
  const AdFinishState state = m_outcome == Outcome::Complete ? AdFinishState::ADState_RewardedAdCompleted
                                                             : AdFinishState::ADState_RewardedAdSkip;
  if (listener) Deliver([listener = std::move(listener), state] { listener(state); });
}

void StandInAdService::PurchaseCoin(const std::string& productName) {
  // The name is copied because the reference may be gone by the time a posted call runs. The
  // service itself is captured by pointer and has to outlive that call.
  Deliver([this, productName] { m_purchaseCompleted.Invoke(productName); });
}

}  // namespace game
