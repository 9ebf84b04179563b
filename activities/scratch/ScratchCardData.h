#pragma once
// The scratch cards' data for the whole run and their requests. Replies
// replace the records only when they are complete; an incomplete one is
// logged and dropped. The views subscribe to ScratchRefresh while shown.
//
//   ScratchCardData::SendGetScratchDataRequest();
//   if (ScratchCardData::CheckRemainTimes(1)) ScratchCardData::SendScratchCardRequest(id, 1);
//
// The card lock keeps a second card request from going out before the first
// one's reply; it is released by every reply (success, refusal, unreadable)
// and, should no reply come, after kCardLockSeconds.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "activities/scratch/ScratchModule.h"
#include "core/Event.h"
#include "net/envelope/ReplyDict.h"

class ScratchCardData {
 public:
  static constexpr const char* MATCH_HORSE = "获得刮卡";
  static constexpr int kCardLockSeconds = 15;

  static void SendGetScratchDataRequest();
  // Dropped while a card request is in flight.
  static void SendScratchCardRequest(int scratchId, int type);
  static void SendClaimScratchRewardRequest(int scratchId, bool isDouble);
  static void SendExchangeScratchMoneyRequest(int type);
  static void SendExchangeRecordScratchMoneyRequest();
  static void SendGetRankingRequest(int type, int start, int stop, bool reverse);

  // Parsers; false (nothing changed) when a key is missing or malformed.
  static bool AnalysisData(const wsnet::ReplyDict& reply, bool isReward);
  static bool AnalysisRank(const wsnet::ReplyDict& reply, int type);
  static bool SetRecordList(const wsnet::ReplyDict& reply);
  // The scratch cash: amount in yuan; returns the gain (the first change above 0) or -1.
  static float UpdateScore(float amount, int msgId, const std::vector<float>& changes, bool showTip);

  // Derived values.
  static void SetScratchItem();
  [[nodiscard]] static const std::vector<ScratchItem>& GetScratchItemList() { return itemList; }
  [[nodiscard]] static const std::vector<ScratchSection>& GetSections() { return scratchSectionList; }
  [[nodiscard]] static int GetCurScratchID();
  [[nodiscard]] static bool CheckRemainTimes(int type);
  [[nodiscard]] static int GetTotalSeconds(const std::string& text);
  // Seconds until the next round starts, from a server second of the day.
  [[nodiscard]] static int GetNextRoundTime(int nowSecondOfDay);
  // The same from the server time mirror; 172800 without one.
  [[nodiscard]] static int GetNextRoundTime();
  [[nodiscard]] static std::string GetRewardString(int rank);
  [[nodiscard]] static const std::vector<ScratchRankItem>& GetScratchRankData(int type);
  [[nodiscard]] static int GetMyRanking(int type);
  [[nodiscard]] static int GetMyScore(int type);
  [[nodiscard]] static float GetMoneyAmount() { return moneyAmount; }
  [[nodiscard]] static bool GetScratchEnabled() { return scratchEnabled; }
  [[nodiscard]] static const std::vector<ScratchOdds>& GetOdds() { return odds; }
  [[nodiscard]] static const std::vector<ScratchRecordItem>& GetRecordItems() { return scratchRecordList; }
  [[nodiscard]] static const std::vector<std::string>& GetHorseList() { return hourseList; }
  // Keeps the score records that are not scratch notices; the notices go to the ticker.
  static std::vector<wsnet::ReplyDict> FilterStratch(const std::vector<wsnet::ReplyDict>& records);

  // The card lock.
  [[nodiscard]] static bool IsCardLocked();
  static void ReleaseCardLock() { isOpenCard = false; }

  // What the card reply opens: the card view with its parameters (set by the wiring).
  static std::function<void(const wsnet::ReplyDict&)> SetShowCard(std::function<void(const wsnet::ReplyDict&)> f);
  // The money tip of a scratch-cash gain, in yuan (set by the wiring).
  static std::function<void(float)> SetShowMoneyTip(std::function<void(float)> f);

  static void Reset();

  // Reply handlers (the requests' callbacks; public for the tests).
  static void OnScratchData(const std::string& text);
  static void OnScratchCard(const std::string& text, int scratchId, int type);
  static void OnClaim(const std::string& text);
  static void OnExchange(const std::string& text);
  static void OnRecords(const std::string& text);
  static void OnRanking(const std::string& text);

  inline static engine::Event<> ScratchRefresh;     // rounds, cash or records changed
  inline static engine::Event<int> RankRefresh;     // a ranking of that type arrived
  inline static engine::Event<> ExchangeDone;       // a withdrawal was accepted

 private:
  static void ShowScratchViewReward(const wsnet::ReplyDict& reply, int scratchId, int type);

  inline static std::vector<ScratchSection> scratchSectionList;
  inline static std::vector<ScratchItem> itemList;
  inline static bool scratchEnabled = false;
  inline static float moneyAmount = 0;
  inline static int moneyMsgId = 0;
  inline static std::map<int, std::vector<ScratchRankItem>> scratchRankItemDic;
  inline static std::map<int, std::pair<int, int>> myRank;  // type -> place, score
  inline static std::vector<ScratchRecordItem> scratchRecordList;
  inline static std::vector<std::string> hourseList;
  inline static std::vector<ScratchOdds> odds;
  inline static bool isOpenCard = false;
  inline static std::int64_t openCardAtMs = 0;
  inline static std::function<void(const wsnet::ReplyDict&)> s_showCard;
  inline static std::function<void(float)> s_showMoneyTip;
};
