#pragma once
// The treasure lottery's records as the server's replies fill them. A run
// {number N, count C} stands for the C + 1 numbers N .. N + C.

#include <string>
#include <utility>
#include <vector>

// Runs in the reply's order: (first number, count).
using RaidersRuns = std::vector<std::pair<int, int>>;

// The current term.
struct RaidersDataModule {
  int activityId = 0;
  std::string displayActivityId;  // the term label shown to the player
  std::string firstCatchTime;     // "yyyy-MM-dd HH:mm:ss", empty before the first raid
  int activityStatus = 0;         // 0 = the lottery is not running
  int catchNumberLimit = 0;       // numbers in the term's pool
  int prize = 0;
  int countLimit = 0;  // numbers one player may hold
  int allPlayersCatchCount = 0;
  RaidersRuns numberList;  // the player's numbers
};

// One settled term.
struct RaidersSettlepreModule {
  int activityId = 0;
  std::string displayActivityId;
  std::string beginTime;
  std::string endTime;  // the draw: the last raid
  std::string firstCatchTime;
  int catchNumber = 0;  // the winning number
  int prize = 0;
  int playerId = 0;    // the winner
  int catchCount = 0;  // the winner's raids
  std::string nickname;
  std::string headImgUrl;
  RaidersRuns preNumberList;  // the player's numbers in that term (own history and settlement only)
};
