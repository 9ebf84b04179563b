#include "ads/StandinSettings.h"

#include <nlohmann/json.hpp>

#include "core/Log.h"

namespace {

// Text that is not a known mode and values that are not strings both fall through to the warning.
StandinSettings::Availability ReadAvailability(const nlohmann::json& obj, const char* key,
                                               StandinSettings::Availability fallback) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (it->is_string()) {
    const std::string v = it->get<std::string>();
    if (v == "always") return StandinSettings::Availability::Always;
    if (v == "never") return StandinSettings::Availability::Never;
    if (v == "delay" || v == "after_delay") return StandinSettings::Availability::Delay;
  }
  wslog::Warning("[StandinSettings] ads.standin.", key, " must be always, never or delay; default kept.");
  return fallback;
}

// The target doubles as the default: it is written only when the JSON type fits. Any JSON number
// suits a numeric target, so 2.7 read into an int becomes 2.
template <typename T>
void ReadValue(const nlohmann::json& obj, const char* key, T& target) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_string()) {
      target = it->get<std::string>();
      return;
    }
  } else if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) {
      target = it->get<bool>();
      return;
    }
  } else {
    if (it->is_number()) {
      target = it->get<T>();
      return;
    }
  }
  wslog::Warning("[StandinSettings] ads.standin.", key, " has the wrong type; default kept.");
}

}  // namespace

StandinSettings StandinSettings::FromJson(const nlohmann::json& adsSection) {
  StandinSettings s;
  if (!adsSection.is_object()) return s;
  // The key sits in the ads section itself, so it is read even when there is no "standin" object.
  ReadValue(adsSection, "appKey", s.appKey);
  auto standin = adsSection.find("standin");
  if (standin == adsSection.end() || !standin->is_object()) return s;
  const nlohmann::json& o = *standin;
  s.rewarded = ReadAvailability(o, "availability", s.rewarded);
  s.interstitial = ReadAvailability(o, "interstitial", s.interstitial);
  ReadValue(o, "loadDelay", s.loadDelay);
  // Has to follow the availability reads, because "none" overwrites both modes and leaves the
  // outcome at its default. A value that is not a string ends in the warning branch.
  if (auto it = o.find("outcome"); it != o.end()) {
    const std::string v = it->is_string() ? it->get<std::string>() : "";
    if (v == "interactive") {
      s.outcome = Outcome::Interactive;
    } else if (v == "complete") {
      s.outcome = Outcome::Complete;
    } else if (v == "skip") {
      s.outcome = Outcome::Skip;
    } else if (v == "fail") {
      s.outcome = Outcome::Fail;
    } else if (v == "none") {
      // No ads at all: nothing is ever available.
      s.rewarded = s.interstitial = Availability::Never;
    } else {
      wslog::Warning("[StandinSettings] ads.standin.outcome must be interactive, complete, skip or fail.");
    }
  }
  ReadValue(o, "duration", s.duration);
  ReadValue(o, "attributionDelay", s.attributionDelay);
  ReadValue(o, "mediaSource", s.mediaSource);
  ReadValue(o, "campaign", s.campaign);
  if (auto it = o.find("products"); it != o.end() && it->is_object()) {
    // A products object replaces the default list instead of merging with it, so an empty object
    // leaves no products. Entries whose price is not a number are left out without a warning.
    s.products.clear();
    for (auto& [name, price] : it->items()) {
      if (price.is_number()) s.products[name] = price.get<double>();
    }
  }
  if (auto it = o.find("offerwall"); it != o.end() && it->is_object()) {
    ReadValue(*it, "currency", s.offerwallCurrency);
    ReadValue(*it, "amount", s.offerwallAmount);
    ReadValue(*it, "delay", s.offerwallDelay);
    ReadValue(*it, "survey", s.surveyAvailable);
  }
  // Negative times count as zero: a loadDelay of -5 becomes 0, which fills a Delay slot at once,
  // and a zero duration lets an ad be closed as soon as it shows.
  if (s.loadDelay < 0) s.loadDelay = 0;
  if (s.duration < 0) s.duration = 0;
  return s;
}
