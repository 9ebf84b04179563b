#pragma once
// The quiz's records as the server's replies fill them.

#include <string>
#include <vector>

// The current term.
struct QuizModule {
  int activityId = 0;  // term number
  std::string beginTime;
  std::string endTime;     // the draw, "yyyy-MM-dd HH:mm:ss"
  int activityStatus = 0;  // 0 = the quiz is not running
  int prize = 0;           // the pool in points
  int countLimit = 0;      // submissions a player may make in the term
  int allPlayersGuessCount = 0;
  int cumulAllPlayersRotateCount = 0;
  std::vector<int> numberDistriCountList;  // submissions per number range, one per bar
  std::vector<int> numberList;             // the player's own numbers
  std::vector<int> changeScoreList;
};

// One past term of a history list.
struct QuizHistoryItemModule {
  int activityId = 0;
  int guessNumber = 0;  // the winning number
  int prize = 0;
  int playerId = 0;
  std::string nickname;
  std::string headImgUrl;
};

struct QuizHistoryModule {
  int totalPrize = 0;
  int totalRecordCount = 0;
  std::vector<QuizHistoryItemModule> recordList;
};

// The settled previous term.
struct QuizSettlepreModule {
  int activityId = 0;
  std::string beginTime;
  std::string endTime;
  int guessNumber = 0;
  int prize = 0;
  int playerId = 0;    // the winner
  int guessCount = 0;  // the winner's submissions
  std::string nickname;
  std::string headImgUrl;
  std::vector<int> preNumberList;  // the player's own numbers of that term
};
