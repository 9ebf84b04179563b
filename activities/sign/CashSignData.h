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
  int status = 0;  // 0 locked behind an earlier task, 1 signing in, 2 done: the tier may be cashed out
  bool signedToday = false;  // this task has today's sign-in (optional key; the day's flag otherwise)
  int prizeType = 0;
  int prizeScore = 0;
  float prizeAmount = 0.f;  // money
};

// How a cash sign-in request ended.
struct CashSignResult {
  bool signedIn = false;  // the server counted the day
  bool told = false;      // the player has seen the server's own message already
};

class CashSignData {
 public:
  using Done = std::function<void(CashSignResult)>;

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
  // done (when given) hears how it ended, also when nothing was sent.
  void SendSignRequest(int signId, Done done = {});
  void OnSignData(const std::string& text);
  void OnSign(const std::string& text, const Done& done = {});

  void Clear();

 private:
  std::vector<CashSignModule> m_order;  // reply order
  bool m_isSignToday = false;
  std::function<void()> m_refresh;
};
