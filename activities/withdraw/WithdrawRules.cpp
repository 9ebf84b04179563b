/*
 * Decides whether a withdrawal may go on and turns raw amounts and records into display text. The
 * functions keep no state: balance, tier and choices come in as arguments, and only the cash-out
 * table and the localized texts are looked up. Both record functions format money through
 * ShortestMoney, so their rows round alike.
 */
#include "activities/withdraw/WithdrawRules.h"

#include <cmath>
#include <cstdio>

#include "activities/withdraw/RedPacketConfig.h"
#include "config/LocalizeUtil.h"
#include "net/envelope/JsonWriter.h"

WithdrawRules::Check WithdrawRules::WithdrawalClick(int score, int curSelected, WithdrawType type,
                                                    WithdrawMoney money) {
  // Table ids start at 1 while tiles count from 0, so tile 0 reads tier 1. An id missing from the
  // table is answered like a low balance.
  const auto* tier = RedPacketConfig::GetRPItemDataXmlDataById(curSelected + 1);
  if (!tier || score < tier->AP) return Check::NotEnoughPoints;
  if ((type != WithdrawType::Amazon && type != WithdrawType::Paypal) || money == WithdrawMoney::None)
    return Check::ChooseMethodAndAmount;
  return Check::OpenForm;
}

WithdrawMoney WithdrawRules::MoneyOfIndex(int index) {
  switch (index) {
    case 0:
      return WithdrawMoney::Money10;
    case 1:
      return WithdrawMoney::Money20;
    case 2:
      return WithdrawMoney::Money50;
    default:
      return WithdrawMoney::None;
  }
}

bool WithdrawRules::IsMail(const std::string& s) {
  const auto at = s.find('@');
  if (at == std::string::npos || at == 0 || s.find('@', at + 1) != std::string::npos) return false;
  const auto dot = s.find('.', at + 2);
  return dot != std::string::npos && dot + 1 < s.size() && s.find_first_of(" \t\r\n") == std::string::npos;
}

std::string WithdrawRules::RedeemJson(const std::string& appId, const std::string& deviceId,
                                      const std::string& sid, int type, const std::string& openId,
                                      WithdrawType way) {
  wsnet::JsonWriter w;
  w.Add("appId", appId)
      .Add("deviceId", deviceId)
      .Add("sid", sid)
      .Add("type", type)
      .Add("openId", openId)
      .Add("unionId", "")
      .Add("way", static_cast<int>(way));
  return w.ToString();
}

std::string WithdrawRules::ShortestMoney(double money) {
  char text[64];
  // Two decimals are printed first, so the trimming below stops at the point: 10 goes "10.00",
  // "10.", "10".
  std::snprintf(text, sizeof text, "%.2f", std::round(money * 100.0) / 100.0);
  std::string s = text;
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  // A tiny negative such as -0.001 rounds to "-0.00" and trims to "-0".
  return s == "-0" ? "0" : s;
}

WithdrawRules::RowText WithdrawRules::InitData(const wsnet::RecordItem& r) {
  RowText row;
  row.time = r.time;
  const std::string a = WithUnit(MoneyOfPoints(r.score));
  if (r.csType == 201 && r.extraID == 52010) {
    row.num = "+" + a;
    row.state = LocalizeUtil::GetText("record_round_completed");
  } else if (r.csType == 201 && r.extraID == 52004) {
    row.num = "+" + a;
    row.state = LocalizeUtil::GetText("record_round_gift");
  } else if (r.csType == 101) {
    row.num = a;
    row.state = LocalizeUtil::GetText("record_exchange");
  } else {
    // Other kinds of record stay hidden; AddRow skips them without using up a row.
    row.shown = false;
  }
  return row;
}

WithdrawRules::RowText WithdrawRules::InitChangeData(const wsnet::ChangeRecordItem& r) {
  RowText row;
  row.time = r.time;
  row.num = WithUnit(ShortestMoney(r.amount));
  // A request still waiting for the operator is neither paid nor failed.
  if (r.resultCode == "FAIL")
    row.state = LocalizeUtil::GetText("record_cash_out_failed");
  else if (r.resultCode == "SUCCESS")
    row.state = LocalizeUtil::GetText("record_cash_out_paid");
  else
    row.state = LocalizeUtil::GetText("record_cash_out_pending");
  return row;
}
