#pragma once
// Settings of the stand-in SDKs (section "ads" of the app config):
//   "appKey": the ad SDK's application key (a development value in etc/)
//   "standin": {
//     "availability": "always" | "never" | "delay",  // rewarded videos; default "always"
//     "interstitial": "always" | "never" | "delay",  // default "always"
//     "loadDelay": 2.0,          // s until an ad is loaded in "delay" mode
//     "outcome": "interactive" | "complete" | "skip" | "fail" | "none",  // default "interactive";
//                "none": no ad is ever available
//     "duration": 5.0,           // s of the placeholder ad's countdown
//     "attributionDelay": 1.0,   // s until the install channel arrives
//     "mediaSource": "organic", "campaign": "",
//     "products": {"coins_1": 0.99},   // store products and their prices
//     "offerwall": {"currency": "Gold", "amount": 50, "delay": 3.0, "survey": true}
//   }

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

struct StandinSettings {
  enum class Availability { Always, Never, Delay };
  enum class Outcome { Interactive, Complete, Skip, Fail };

  std::string appKey;
  Availability rewarded = Availability::Always;
  Availability interstitial = Availability::Always;
  double loadDelay = 2.0;
  Outcome outcome = Outcome::Interactive;
  double duration = 5.0;
  double attributionDelay = 1.0;
  std::string mediaSource = "organic";
  std::string campaign;
  std::map<std::string, double> products = {{"coins_1", 0.99}, {"coins_2", 1.99}, {"coins_3", 4.99}};
  std::string offerwallCurrency = "Gold";
  int offerwallAmount = 50;
  double offerwallDelay = 3.0;
  bool surveyAvailable = true;

  // Unknown or mistyped values keep their defaults (each is logged).
  [[nodiscard]] static StandinSettings FromJson(const nlohmann::json& adsSection);
};
