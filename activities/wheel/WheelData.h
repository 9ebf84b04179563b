#pragma once
// The lucky wheel's data as the server sends it: the prizes by slot (with
// the probability the server publishes for each), the spin counts, and the
// two requests. The server draws every spin; the client only turns the
// wheel to the slot of the prize it reports.
//
//   WheelData::Instance().SendGetWheelDataRequest();
//   if (WheelData::Instance().NeedsVideo()) ...   // before the 5th, 9th, ... spin of a day
//   WheelData::Instance().SendWheelRequest();     // result through the listener

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "net/envelope/ReplyDict.h"

struct WheelModule {
  int prizeId = 0;
  std::string descr;
  int prize = 0;             // points
  double probability = -1;  // as published by the server; < 0 when it sent none
};

class WheelData {
 public:
  [[nodiscard]] static WheelData& Instance();

  // What the wheel screen and the hub want to hear about.
  struct Listener {
    std::function<void(int prizeId, int addScore)> spinResult;  // a spin the server paid
    std::function<void()> spinError;                            // the server refused the spin
    std::function<void()> countsChanged;                        // redraw the hub's wheel panel
  };
  void SetListener(Listener listener) { m_listener = std::move(listener); }

  void UpdateData(const std::vector<wsnet::ReplyValue>& prizeList, int rotateCount, int dailyCount, int allCount);
  // Stores each count that is >= 0.
  void UpdateCount(int rotateCount, int dailyCount, int allCount);
  void SetMaxLotteryTime(int times);
  [[nodiscard]] int GetMaxLotteryTime() const { return _maxRotateCount; }
  [[nodiscard]] int GetWheelRotateCount() const { return _dailyRotateCount; }
  [[nodiscard]] int GetAllWheelRotateCount() const { return _allPlayersRotateCount; }
  [[nodiscard]] int GetRotateCount() const { return _rotateCount; }
  [[nodiscard]] const std::map<int, WheelModule>& GetWheelData() const { return _wheelData; }
  [[nodiscard]] bool IsInitialised() const { return _bInitData; }
  // The server's switch of the wheel ("wheelEnabled"); the hub shows the wheel only while it is on.
  [[nodiscard]] bool IsWheelEnabled() const { return m_wheelEnabled; }
  [[nodiscard]] int GetPrizeIndex(int prizeId) const;
  [[nodiscard]] int GetPrizeById(int prizeId) const;
  [[nodiscard]] std::string GetPrizeDes(int prizeId) const;
  // Today's count is a positive multiple of 4: the next spin needs a video first.
  [[nodiscard]] bool NeedsVideo() const { return _dailyRotateCount > 0 && _dailyRotateCount % 4 == 0; }

  // The spin check code: shared with the server's configuration.
  void SetSeccodeConstants(long long constant, long long base);
  [[nodiscard]] int Seccode() const;

  // The rule sheet's body: empty until six prizes are loaded.
  [[nodiscard]] std::string DialRuleText() const;
  // One line per prize with its published chance ("1st Prize: 5000 points  0.10%").
  [[nodiscard]] std::string OddsText() const;

  // "{0}getwheeldata.php" (refresh once the full data is in) and "{0}rotatewheel.php".
  void SendGetWheelDataRequest();
  void SendWheelRequest();
  void OnWheelData(const std::string& text, bool isUpdate);
  void OnWheelReply(const std::string& text);

  void Clear();

 private:
  std::map<int, WheelModule> _wheelData;
  bool _bInitData = false;
  int _rotateCount = 0;
  int _dailyRotateCount = 0;
  int _allPlayersRotateCount = 0;
  int _maxRotateCount = 0;
  long long m_seccodeConstant = 1000003;
  long long m_seccodeBase = 99991;
  bool m_wheelEnabled = false;
  Listener m_listener;
};
