#pragma once
// The quiz's data for the whole run and its four requests. Replies replace
// the records only when they are complete; an incomplete one is logged and
// dropped. The screens subscribe to the events while they are shown.
//
//   QuizData::SendGetQuizRequest();              // only while the red-packet entry is open
//   int left = QuizData::GetLimitCount();        // submissions left in this term

#include <string>

#include "activities/quiz/QuizModule.h"
#include "core/Event.h"
#include "net/envelope/ReplyDict.h"

class QuizData {
 public:
  static void SendGetQuizRequest();
  static void SendGetHistoryRequest(bool isSelf);
  static void SendSettlepreguessRequest();  // only while the last quiz data asked for it
  static void SendSubmitNumberRequest(int number);

  // Parsers; false (nothing changed) when a key is missing or malformed.
  static bool UpdateQuizData(const wsnet::ReplyDict& reply);
  static bool UpdateHistory(const wsnet::ReplyDict& reply);
  static bool UpdateMyHistory(const wsnet::ReplyDict& reply);
  static bool UpdateSetlepreData(const wsnet::ReplyDict& reply);

  [[nodiscard]] static const QuizModule& GetQuizData() { return _QuizModule; }
  [[nodiscard]] static const QuizHistoryModule& GetHistoryData() { return _QuizHistoryModule; }
  [[nodiscard]] static const QuizHistoryModule& GetMyHistoryData() { return _QuizMyHistoryModule; }
  [[nodiscard]] static const QuizSettlepreModule& GetQuizSettlepre() { return _QuizSettlepreModule; }
  // Submissions left in the term (0 or negative when used up).
  [[nodiscard]] static int GetLimitCount();
  // Points per submission as the server last told (100 until it does).
  [[nodiscard]] static int GetCost() { return _cost; }
  [[nodiscard]] static int GetAllPlayerQuizTimes() { return _QuizModule.cumulAllPlayersRotateCount; }
  // The quiz-data reply asked for the previous term's settlement.
  [[nodiscard]] static bool RequestSettlePreGuess() { return requestSettlePreGuess; }
  static void Reset();  // back to the empty records (tests, a new login)

  // Reply handlers (the requests' callbacks; public for the tests).
  static void OnQuizData(const std::string& text);
  static void OnSubmitNumber(const std::string& text);
  static void OnHistory(const std::string& text, bool isSelf);
  static void OnSettlepreguess(const std::string& text);

  // Raised after a reply changed the records.
  inline static engine::Event<> QuizRefresh;         // quiz data or a submission
  inline static engine::Event<bool> HistoryRefresh;  // isSelf
  inline static engine::Event<> SettleRefresh;       // the previous term's result arrived

 private:
  inline static QuizModule _QuizModule;
  inline static QuizHistoryModule _QuizHistoryModule;
  inline static QuizHistoryModule _QuizMyHistoryModule;
  inline static QuizSettlepreModule _QuizSettlepreModule;
  inline static bool requestSettlePreGuess = false;
  inline static int _cost = 100;
};
