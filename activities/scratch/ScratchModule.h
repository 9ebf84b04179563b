#pragma once
// The scratch cards' records as the server's replies fill them.

#include <string>
#include <vector>

enum class ScratchStatus { LOCKED = 0, PENDING = 1, TIMEOUT = 2 };

// Prize keys of the reward windows.
enum class ResKey { None = 0, Coin = 101, Box = 102, Diamond = 105, Redpack = 111, MoneyPage = 113 };

// Ranking types of the firecracker rankings.
inline constexpr int RANKINGTYPE_SCRATCH_YESTODAY = 2;
inline constexpr int RANKINGTYPE_SCRATCH_TODAY = 3;

// One kind of card in a round.
struct ScratchCard {
  int mType = 0;  // 1, 2 or 3
  int count = 0;  // handed out in the round
  int leftCount = 0;
};

// One round.
struct ScratchSection {
  int scratchId = 0;
  int beginHour = 0;
  int intervalHour = 0;
  ScratchStatus status = ScratchStatus::LOCKED;
  std::string timeStr;  // "08:00:00"
  std::vector<ScratchCard> cardCountList;

  [[nodiscard]] int GetSendNum() const;
  [[nodiscard]] int GetLoseNum() const;
  [[nodiscard]] bool IsOnDoing() const { return status == ScratchStatus::PENDING; }
};

// One row of the round schedule.
struct ScratchItem {
  std::string timeStr;
  int sendNum = 0;
  int loseNum = 0;
  bool isRun = false;
  bool isNext = false;
  bool isWait = false;
};

// One row of a firecracker ranking.
struct ScratchRankItem {
  int rankIndex = 0;
  std::string rankName;
  std::string headUrl;
  std::string money;  // the place's reward
  int firecracker = 0;
};

// One withdrawal of the scratch cash.
struct ScratchRecordItem {
  std::string time;
  int amount = 0;  // yuan
  int resultCode = 0;  // 0 paid, 1 pending, 2 rejected
};

// One published prize of a card kind.
struct ScratchOdds {
  int type = 0;
  int cate = 0;
  int count = 0;
  double probability = 0;
};
