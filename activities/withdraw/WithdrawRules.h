#pragma once
// The decisions of the withdrawal views, apart from their widgets: the
// payout selection, the points and choice checks, the payout-address
// checks, the withdrawal request and the texts of the record rows.

#include <set>
#include <string>

#include "net/ChangeRecordItem.h"
#include "net/RecordItem.h"

enum class WithdrawType { None = 0, Amazon = 3, Paypal = 4 };
enum class WithdrawMoney { None = 0, Money10 = 1, Money20 = 2, Money50 = 3 };

// The payout selection of the whole run.
struct WithdrawSelection {
  static inline WithdrawType _WithdrawType = WithdrawType::None;
  static inline WithdrawMoney _WithdrawMoney = WithdrawMoney::None;
  // The task id of a quick tier chosen instead of a fixed one (0: a fixed tier).
  static inline int _QuickTier = 0;
  // Quick tiers whose cash-out this run has asked for and the server took (a hint: the server decides).
  static inline std::set<int> _QuickRequested;
  [[nodiscard]] static int RequestType() {
    return _QuickTier != 0 ? _QuickTier : static_cast<int>(_WithdrawMoney);
  }
};

class WithdrawRules {
 public:
  enum class Check { NotEnoughPoints, ChooseMethodAndAmount, OpenForm };
  // The withdraw button with the tier index chosen and the balance.
  [[nodiscard]] static Check WithdrawalClick(int score, int curSelected, WithdrawType type,
                                             WithdrawMoney money);
  [[nodiscard]] static WithdrawMoney MoneyOfIndex(int index);

  // An e-mail address: one "@" with text before it, a domain with a dot after it, no spaces.
  [[nodiscard]] static bool IsMail(const std::string& text);
  [[nodiscard]] static bool IsMailSame(const std::string& first, const std::string& confirm) {
    return first == confirm;
  }
  // The withdrawal request, keys in the server's order.
  [[nodiscard]] static std::string RedeemJson(const std::string& appId, const std::string& deviceId,
                                              const std::string& sid, WithdrawMoney money,
                                              const std::string& openId, WithdrawType way) {
    return RedeemJson(appId, deviceId, sid, static_cast<int>(money), openId, way);
  }
  [[nodiscard]] static std::string RedeemJson(const std::string& appId, const std::string& deviceId,
                                              const std::string& sid, int type, const std::string& openId,
                                              WithdrawType way);

  // Money of points (points / 10 000, two decimals) in its shortest form: 5000 -> "0.5", 10000 -> "1".
  [[nodiscard]] static std::string ShortestMoney(double money);
  [[nodiscard]] static std::string MoneyOfPoints(double points) { return ShortestMoney(points / 10000.0); }
  // "1.23 USD" (the unit after a space).
  [[nodiscard]] static std::string WithUnit(const std::string& amount) { return amount + " USD"; }

  struct RowText {
    std::string time, num, state;
    bool shown = true;
  };
  [[nodiscard]] static RowText InitData(const wsnet::RecordItem& r);
  [[nodiscard]] static RowText InitChangeData(const wsnet::ChangeRecordItem& r);
};
