#pragma once
// The treasure lottery's data for the whole run, its five requests and the
// winning-number demonstration. Replies replace the records only when they
// are complete; an incomplete one is logged and dropped.
//
//   RaidersData::SendGetTreasureDataRequest();
//   auto text = RaidersData::GetRaidersResultDetail("10:00:01", "10:05:30");

#include <cstdint>
#include <string>
#include <vector>

#include "activities/raiders/RaidersModule.h"
#include "core/Event.h"
#include "net/envelope/ReplyDict.h"

class RaidersData {
 public:
  static void SendGetTreasureDataRequest();
  static void SendExchangerChatchNumRequest(int count);
  static void SendSetTlepreCatchRequest();
  static void SendGetCatchWinRecordRequest(bool isSelf);
  static void SendGetPreCatchRequest();

  static bool UpdateRaidersData(const wsnet::ReplyDict& reply);
  static bool UpdateSetlepreData(const wsnet::ReplyDict& reply);
  static bool UpdateAllPlayerHistory(const std::vector<wsnet::ReplyValue>& list);
  static bool UpdateMyHistory(const wsnet::ReplyDict& reply);

  [[nodiscard]] static const RaidersDataModule& GetRaidersData() { return _RaidersDataModule; }
  [[nodiscard]] static const RaidersSettlepreModule& GetSettlepreData() { return _RaidersSettlepreModule; }
  [[nodiscard]] static const std::vector<RaidersSettlepreModule>& GetAllPlayerHistoryData() {
    return _AllPlayerHistoryList;
  }
  [[nodiscard]] static const std::vector<RaidersSettlepreModule>& GetMyHistoryData() {
    return _MyHistoryList;
  }
  // The numbers the runs hold.
  [[nodiscard]] static int GetTotalCount(const RaidersRuns& runs);
  static void Reset();

  // "HH:mm:ss" -> HHmmss; a part that is not a number counts 0.
  [[nodiscard]] static std::int64_t ChangeRaidersTimeToInteger(const std::string& timeStr);
  // "axb = P" with the winning three digits highlighted.
  [[nodiscard]] static std::string GetRaidersResultDetail(const std::string& firstTime,
                                                          const std::string& lastTime);
  // The clock time of a "yyyy-MM-dd HH:mm:ss" text (from its 12th character); empty when shorter.
  [[nodiscard]] static std::string ClockPart(const std::string& dateTime);
  // The text without its colour tags, for a label that draws no markup.
  [[nodiscard]] static std::string WithoutColour(const std::string& text);
  // "005 006 007 100" for the runs {5, 2} and {100, 0}.
  [[nodiscard]] static std::string RunsText(const RaidersRuns& runs);

  static void OnTreasureData(const std::string& text);
  static void OnExchange(const std::string& text);
  static void OnSettlePreCatch(const std::string& text);
  static void OnPreCatch(const std::string& text);
  static void OnCatchWinRecord(const std::string& text);

  // Raised after a reply changed the records.
  inline static engine::Event<> DataRefresh;
  inline static engine::Event<bool> SettleWanted;   // the data reply asked for the settlement
  inline static engine::Event<int, int> Exchanged;  // the run just obtained: first number, count
  inline static engine::Event<> SettleRefresh;      // the previous term's result arrived
  inline static engine::Event<> MyHistoryRefresh;   // also after an error (the list as held)
  inline static engine::Event<> AllHistoryRefresh;
  inline static engine::Event<std::string> ExchangeRefused;  // the server's message for the player

 private:
  inline static RaidersDataModule _RaidersDataModule;
  inline static RaidersSettlepreModule _RaidersSettlepreModule;
  inline static std::vector<RaidersSettlepreModule> _AllPlayerHistoryList;
  inline static std::vector<RaidersSettlepreModule> _MyHistoryList;
};
