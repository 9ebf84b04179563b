#pragma once
// The rules of the scratch cards, read from the "scratch" section of the
// server configuration: the rounds of the day (each starts at a fixed hour
// and runs for its interval with a stock per card kind), the prize table of
// each card kind (the same table is published with the scratch data), the
// players' daily card limit, the rewards of the firecracker ranking and the
// withdrawal steps of the scratch cash.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wsserver {

// Prize categories of a card.
struct ScratchCate {
  static constexpr int kPoints = 0;        // red-packet points
  static constexpr int kCash = 3;          // scratch cash, in hundredths of a yuan
  static constexpr int kFirecracker = 100; // coins that count for the daily ranking
};

struct ScratchPrize {
  int cate = ScratchCate::kPoints;
  std::int64_t count = 0;   // points, hundredths of a yuan or firecrackers
  std::int64_t weight = 0;  // relative odds within the card kind
};

struct ScratchCardKind {
  int type = 0;  // 1, 2 or 3
  std::vector<ScratchPrize> prizes;
  [[nodiscard]] std::int64_t TotalWeight() const;
};

struct ScratchRound {
  int beginHour = 0;     // 0-23, server day
  int intervalHour = 1;  // the round runs this many hours
  std::vector<std::pair<int, std::int64_t>> stock;  // card kind -> cards handed out in the round
};

struct ScratchRules {
  bool enabled = false;  // no "scratch" section = no scratch cards
  std::vector<ScratchRound> rounds;
  std::vector<ScratchCardKind> kinds;
  std::int64_t dailyLimit = 20;                    // cards a player may open per day
  std::string videoPlace = "GUAGUA_KA_DOUBLE";     // the video that backs a doubled claim
  std::int64_t videoGrace = 0;                     // doubled claims allowed ahead of their watch report
  std::vector<std::int64_t> withdrawCents = {100, 500, 1000};  // withdrawal types 1, 2, 3
  std::int64_t rankingLimit = 50;                  // rows of a ranking reply at most
  bool requireBoundAccount = true;                 // withdrawals only from a bound WeChat account

  [[nodiscard]] const ScratchCardKind* FindKind(int type) const;
  // The round running at this second of the day, or -1.
  [[nodiscard]] int RunningRound(std::int64_t secondOfDay) const;
};

// Reads the optional "scratch" section; false with error set on a malformed value.
[[nodiscard]] bool ParseScratchRules(const nlohmann::ordered_json& root, ScratchRules& out, std::string& error);

}  // namespace wsserver
