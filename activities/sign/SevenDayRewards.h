#pragma once
// The seven rewards of the seven-day sign-in. Days 1-5 are fixed; day 6
// and day 7 pay red-packet points or cash through the server's tasks 52008
// and 52007. The list is built on first use and kept until Clear(), which
// the reward view calls after the cash day has been taken.

#include <vector>

namespace wsnet {
class RedPacketData;
}

enum class ResKey { Coin = 101, Box = 102, Diamond = 105, Redpack = 111, MoneyPage = 113 };

struct RewardMap {
  ResKey key = ResKey::Coin;
  int amount = 0;
};

class SevenDayRewards {
 public:
  static constexpr int kMoneyPageTask = 52007;  // MONEY_PAGE
  static constexpr int kSevenSignTask = 52008;  // SEVENT_SIGN
  static constexpr int kCashDayYuan = 10;       // shown for the cash day

  [[nodiscard]] static const std::vector<RewardMap>& List();
  static void Clear();
  // The list from the client's task list (no client: no tasks).
  [[nodiscard]] static std::vector<RewardMap> Build(const wsnet::RedPacketData* client);
};
