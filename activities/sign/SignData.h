#pragma once
// The timed sign-in slots of the server day (status 0 not open, 1 open,
// 2 missed: can be made up after a video, 3 signed, 4 made up) and their
// two requests. Each reply with a "signList" rebuilds the slots.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "net/envelope/ReplyDict.h"

struct SignModule {
  int signId = 0;
  int beginHour = 0;
  int intervalHour = 0;
  int prize = 0;
  int repPrize = 0;
  int status = 0;
};

class SignData {
 public:
  static constexpr int kModeSign = 0, kModeMakeUp = 1;

  [[nodiscard]] static SignData& Instance();

  // Called after a data reply sent with update, and after every sign reply.
  void SetRefreshListener(std::function<void()> refresh) { m_refresh = std::move(refresh); }

  // False (the map left as it was) when an entry is not a slot.
  bool UpdateSignData(const std::vector<wsnet::ReplyValue>& list);
  bool ReqSignRsp(const std::vector<wsnet::ReplyValue>& list);
  [[nodiscard]] const std::map<int, SignModule>& GetAllSignData() const { return _SignData; }
  [[nodiscard]] std::vector<SignModule> OrderedSlots() const { return m_order; }
  [[nodiscard]] bool CheckSignData() const { return !_SignData.empty(); }
  // Some slot can be signed or made up now.
  [[nodiscard]] bool GetSignState() const;
  [[nodiscard]] bool IsInitialised() const { return _bInitSignData; }

  void SendSignDataRequest(bool update);
  void SendSignRequest(int signId, int mode);
  void OnSignData(const std::string& text, bool update);
  void OnSign(const std::string& text, int mode);

  void Clear();

 private:
  bool Rebuild(const std::vector<wsnet::ReplyValue>& list);

  std::map<int, SignModule> _SignData;
  std::vector<SignModule> m_order;  // reply order
  bool _bInitSignData = false;
  std::function<void()> m_refresh;
};
