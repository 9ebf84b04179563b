#pragma once
// The lucky wheel as the "wheel" section of the server configuration sets
// it: its prizes with their weights, what a spin costs, the daily spin
// count, the video every few spins and the two constants of the spin check
// code that the client shares.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wsserver {

struct WheelPrize {
  int prizeId = 0;
  std::string descr;       // the label on the wheel
  std::int64_t prize = 0;  // points paid
  std::int64_t weight = 0;  // chance relative to the other prizes' weights
};

struct WheelRules {
  bool enabled = false;                // "wheelEnabled"; no section, no wheel
  std::vector<WheelPrize> prizes;      // slots 0, 1, ... in this order
  std::int64_t spinCost = 100;         // points taken by every spin
  std::int64_t dailyLimit = 20;        // spins per player and server day
  std::int64_t videoEvery = 4;         // a spin after every this many of a day needs a video; 0 = never
  std::string videoPlace = "DialRed";  // the video place that backs such a spin
  std::int64_t videoGrace = 1;         // spins allowed ahead of their video's watch report
  std::int64_t seccodeConstant = 1000003;
  std::int64_t seccodeBase = 99991;
  std::string limitTip = "No more times today!";
  std::string pointsTip = "Not enough points!";
  std::string videoTip = "Out of times, watch ads to get more times!";

  [[nodiscard]] std::int64_t TotalWeight() const;
  // The check code a spin must carry when the player has spun rotateCount times.
  [[nodiscard]] std::int64_t Seccode(std::int64_t rotateCount) const;
  // The slot whose weight range holds ticket (0 <= ticket < TotalWeight()).
  [[nodiscard]] std::size_t SlotOfTicket(std::int64_t ticket) const;
};

// Reads the optional "wheel" section; false with error set on a malformed value.
[[nodiscard]] bool ParseWheelRules(const nlohmann::ordered_json& root, WheelRules& out, std::string& error);

}  // namespace wsserver
