#pragma once
// Named countdowns (buffs): ad-network cool-downs, the flying red packet's
// rest, make-up signing, the server's bonus buff. Each live one ticks once a
// second through an NTimerItem. The manager is saved to "/buffTimeSave.dat"
// when the app leaves the foreground, and the time spent away is taken off
// when it comes back.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "countdowns/BuffTimeItem.h"

class BuffTimeMgr {
 public:
  using ItemMap = std::map<BuffTimeEnum, std::shared_ptr<BuffTimeItem>>;
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  static BuffTimeMgr& GetInstance();

  // Folder of the save file (the app's private data folder); set at start-up.
  static void SetSaveDirectory(const std::string& dir);
  [[nodiscard]] static const std::string& savePath();
  // Local clock (tests replace it); empty restores the system clock.
  static void SetClock(Clock now);
  // What the flying red packet does when its rest is over.
  static void SetFlyPackAgain(std::function<void()> workAgain);
  // Whether a network still has rewarded views left; by default the stored
  // counter network + "count" against FunctionLimitData's limit.
  static std::function<bool(const std::string& network)> SetRemainAdCount(
      std::function<bool(const std::string& network)> remain);
  // Drops the instance (tests; the next GetInstance loads again).
  static void ResetInstance();

  void AddBuffTime(BuffTimeEnum kind, int seconds);
  [[nodiscard]] std::shared_ptr<BuffTimeItem> GetBuffItem(BuffTimeEnum kind) const;
  void RemoveBuffItem(BuffTimeEnum kind);
  [[nodiscard]] bool IsBuffClear(BuffTimeEnum kind) const;
  // Smallest positive remaining time among the kinds whose network still has
  // views left; -1 when none qualifies.
  [[nodiscard]] int GetAdCoolDown(const std::vector<BuffTimeEnum>& kinds) const;

  // Back in the foreground: subtracts the time away, drops expired items and,
  // with start, starts a countdown for each remaining one.
  void InitWorking(bool start);
  // Seconds away since the last save, at most one day.
  [[nodiscard]] double GetOffLineTime();

  // Stores the time of leaving and writes the manager to savePath (atomically).
  bool SaveMgr();
  // Reads the manager back; a missing or damaged file gives a fresh one.
  static std::unique_ptr<BuffTimeMgr> LoadMgr();

  [[nodiscard]] const ItemMap& itemList() const { return m_itemList; }
  [[nodiscard]] const ItemMap& techItemList() const { return m_techItemList; }
  [[nodiscard]] const std::string& timeSaveKey() const { return m_timeSaveKey; }

  static constexpr const char* kFileName = "/buffTimeSave.dat";
  static constexpr int kMaxOffline = 86400;

 private:
  BuffTimeMgr() = default;
  void StartFunction(const std::shared_ptr<BuffTimeItem>& item);

  ItemMap m_itemList;
  ItemMap m_techItemList;  // saved with the manager, never filled
  std::string m_timeSaveKey = "LAST_LOGIN_TIME";
};
