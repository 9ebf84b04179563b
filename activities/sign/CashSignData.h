#pragma once
// The cash sign-in tasks (sign in on N server days, invite M friends, then
// a small cash tier may be withdrawn) and their two requests. The
// quick-withdrawal panel reads them.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "net/envelope/ReplyDict.h"

struct CashSignModule {
  int signId = 0;
  int signCount = 0;
  int finishSignCount = 0;
  int sonCount = 0;
  int finishSonCount = 0;
  int showCount = 0;
  int status = 0;  // 0 sign in today, 1 signed today, 2 done
  int prizeType = 0;
  int prizeScore = 0;
  float prizeAmount = 0.f;  // money
};

class CashSignData {
 public:
  static constexpr int OneYuanSignTaskID = 60100, TenYuanSignTaskID = 60101, OneFiveYuanSignTaskID = 60102;

  [[nodiscard]] static CashSignData& Instance();
  void SetRefreshListener(std::function<void()> refresh) { m_refresh = std::move(refresh); }

  // False (the map left as it was) when an entry lacks a key or its "prize".
  bool UpdateSignData(const std::vector<wsnet::ReplyValue>& list);
  bool ReqSignRsp(const std::vector<wsnet::ReplyValue>& list) { return UpdateSignData(list); }
  [[nodiscard]] const std::vector<CashSignModule>& GetAllSignData() const { return m_order; }
  [[nodiscard]] const CashSignModule* GetSignItem(int signId) const;
  [[nodiscard]] bool IsSignToday() const { return m_isSignToday; }

  void SendSignDataRequest();
  void SendSignRequest(int signId);
  void OnSignData(const std::string& text);
  void OnSign(const std::string& text);

  void Clear();

 private:
  std::vector<CashSignModule> m_order;  // reply order
  bool m_isSignToday = false;
  std::function<void()> m_refresh;
};
