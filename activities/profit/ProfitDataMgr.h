#pragma once
// The dividend data of the whole run: dragons, pieces, dividend money and
// cash-out tickets, the dragon ranking, the four bonus wheels and the
// limited dragon of the last spin. Reply parsers overwrite it and raise
// ViewRefresh; views only read it and subscribe while shown. The requests a
// reply itself calls for (the invitation dragon, the buff after a spin) and
// the spin's failure message go through hooks the wiring sets.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "countdowns/BonusBuffData.h"
#include "core/Event.h"
#include "net/envelope/ReplyDict.h"

enum class WheelEnum { Wheel1 = 1, Wheel2 = 2, Wheel3 = 3, Wheel4 = 4 };
enum class PieceType { PICECETYPE_1 = 1, PICECETYPE_2, PICECETYPE_3, PICECETYPE_4, PICECETYPE_5 };
enum class RankingType {
  RANKINGTYPE_POINT = 1,
  RANKINGTYPE_SCRATCH_YESTODAY = 2,
  RANKINGTYPE_SCRATCH_TODAY = 3,
  RANKINGTYPE_CUSTOM = 100
};
enum class RedeemBonusType {
  REDEEMBONUSTYPE_AMOUNT1 = 7,
  REDEEMBONUSTYPE_AMOUNT5 = 8,
  REDEEMBONUSTYPE_AMOUNT10 = 1,
  REDEEMBONUSTYPE_AMOUNT50 = 2,
  REDEEMBONUSTYPE_AMOUNT100 = 3
};

// A wheel's name as the player reads it; unknown wheels read as the first.
[[nodiscard]] std::string WheelDisplayName(int wheel);

struct PrifitTicket {
  int type = 0;  // a RedeemBonusType value
  int amount = 0;
  int count = 0;
};

struct RankItem {
  int playerid = 0;
  int score = 0;
  int ranking = 0;
  std::string nickname;
  std::string headImgUrl;
  int lv = 30;
};

struct WheelDataConfig {
  int prizeId = 0;
  std::string descr;
  int prizeCate = 0;  // 6 = shown as a word
  int prizeCount = 0;
};

struct WheelCount {
  int type = 0;
  int count = 0;
};

class ProfitDataMgr {
 public:
  static ProfitDataMgr& getInstance();
  // Forgets everything (tests).
  static void ResetInstance();

  struct Hooks {
    std::function<void()> claimPoint;      // "claimpoint.php"
    std::function<void()> wheelAfterSpin;  // "getbonusbuff.php" then "getbonuswheeldata.php"
    std::function<void(const std::string& title, const std::string& text)> showMessage;
    std::function<void(int rankingType)> scratchRanking;  // the scratch cards rebuild their ranking
  };
  // Returns the previous hooks.
  static Hooks SetHooks(Hooks hooks) { return std::exchange(s_hooks, std::move(hooks)); }

  void AnalysisData(const wsnet::ReplyDict& reply);
  void AnalysisRank(const wsnet::ReplyDict& reply, int rankingType);
  // False (nothing changed) when a required list is missing.
  bool AnalysisWheelData(const wsnet::ReplyDict& reply);
  void AnalysisWheelPlayData(const wsnet::ReplyDict& reply);
  void AnalysisWheelBuffData(const wsnet::ReplyDict& reply);

  [[nodiscard]] bool IsCountEnough() const;
  [[nodiscard]] bool IsCountEnough(WheelEnum wheel) const;
  // Invitations today that unlock the wheel; a wheel the server did not list never unlocks.
  [[nodiscard]] int GetWheelCount(WheelEnum wheel) const;
  [[nodiscard]] bool CheckWithDrawIsEnough(int redeemType) const;
  [[nodiscard]] std::optional<RankItem> GetRankItem(int ranking) const;
  [[nodiscard]] RankItem GetMyRank() const;
  [[nodiscard]] int GetMyScore(int rankingType) const;
  [[nodiscard]] int GetMyInviteNum() const;
  [[nodiscard]] int GetTotalNeedInvite() const;
  [[nodiscard]] float GetPerMinuteGains();
  [[nodiscard]] int GetWheelBuffTime() const;
  [[nodiscard]] const BonusBuffData& GetWheelBuffData() const { return _bonusBuffData; }
  float GetProfitAssMoney(int seconds);

  engine::Event<> ViewRefresh;

  // Dividend data.
  bool isPointClaimed = false;
  float activeProgress = 0, progressPerSon = 0;
  int point = 0;
  float amount = 0;
  int totalPoint = 0, todayProduceCount = 0, preProduceCount = 0;
  float gainsPerPoint = 0, platformGains = 0, totalPlatformGains = 0;
  std::map<PieceType, int> pieceList;
  std::map<int, PrifitTicket> profitTickets;
  // Ranking.
  int myRanking = 0, myScore = 0;
  std::map<int, RankItem> rankList;
  std::map<int, int> myRankingDic, myScoreDic;
  std::map<int, std::map<int, RankItem>> rankListDic;
  // Bonus wheels.
  bool bonusWheelEnabled = false;
  int activeGotTimes = 1;
  std::map<int, std::vector<int>> prizeList;
  std::map<int, WheelDataConfig> allPrize;
  std::map<int, WheelCount> sonCountList, usableCountList;
  int invitNum = 2;
  bool wheelDataKnown = false;
  // Last spin.
  int refreshType = 0;
  bool IsSuccess = false;
  int wheelType = 0, usableCount = 0, prizeId = 0;
  // The limited dragon.
  BonusBuffData _bonusBuffData;
  float curAssistantPoints = 0;
  float perMinuteGains = -1;

 private:
  ProfitDataMgr() = default;
  static inline Hooks s_hooks;
};
